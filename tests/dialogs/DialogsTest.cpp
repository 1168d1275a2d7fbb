// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs look on the box that the call opens, then lets the call return through the box's escape
// button (or OK).
void WithOpenBox(const std::function<void()>& open, const std::function<void(QMessageBox&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        look(*box);
        if (QAbstractButton* escape = box->escapeButton())
            escape->click();
        else
            box->button(QMessageBox::Ok)->click();
    });
    open();
    EXPECT_TRUE(seen);
}

// A message may carry text from a data file: markup in it is shown as it stands, never rendered
// (no link to click, no image to make the box taller than the screen).
TEST(DialogsTest, MessagesAreShownAsPlainText) {
    const QString crafted =
        QStringLiteral("クラス <a href=\"http://x\">TX</a><img src=\"big.png\"> "
                       "が見つかりません");
    const std::function<void(QWidget*, const QString&)> boxes[] = {
        [](QWidget* p, const QString& m) { TDialogs::Instance().ShowError(p, m); },
        [](QWidget* p, const QString& m) { TDialogs::Instance().ShowMessage(p, m); },
        [](QWidget* p, const QString& m) { TDialogs::Instance().ShowInformation(p, m); },
        [](QWidget* p, const QString& m) { TDialogs::Instance().AskWarningYesNo(p, m); },
        [](QWidget* p, const QString& m) { TDialogs::Instance().AskYesNo(p, m, true); },
    };
    for (const auto& show : boxes) {
        WithOpenBox([&] { show(nullptr, crafted); },
                    [&](QMessageBox& box) {
                        EXPECT_EQ(box.textFormat(), Qt::PlainText);
                        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                        ASSERT_NE(label, nullptr);
                        EXPECT_EQ(label->textFormat(), Qt::PlainText);
                        EXPECT_EQ(label->text(), crafted);
                    });
    }
}

TEST(DialogsTest, QuestionHasTheDefaultButtonAsked) {
    for (bool yesIsDefault : {true, false}) {
        WithOpenBox(
            [&] { TDialogs::Instance().AskYesNo(nullptr, QStringLiteral("?"), yesIsDefault); },
            [&](QMessageBox& box) {
                ASSERT_NE(box.defaultButton(), nullptr);
                EXPECT_EQ(box.defaultButton()->text(),
                          yesIsDefault ? QStringLiteral("はい(&Y)") : QStringLiteral("いいえ(&N)"));
                EXPECT_EQ(box.windowTitle(), QStringLiteral("コロビン"));
            });
    }
}

} // namespace
