// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DeferredPage.h"

#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A page that prints and tells what it was asked.
class TRecordingPage : public TPage {
public:
    QStringList Calls;
    void PageShow() override { Calls << QStringLiteral("show"); }
    void PageHide() override { Calls << QStringLiteral("hide"); }
    void LayOut() override { Calls << QStringLiteral("layout %1").arg(width()); }
    bool CanPrint() const override { return true; }
    void PrintPage() override { Calls << QStringLiteral("print"); }
    QString CopyText() const override { return QStringLiteral("copied"); }
};

} // namespace

// Nothing is made before the page is needed; once shown in front, the real page fills the
// holder, is visible, and everything the window asks of a page reaches it.
TEST(DeferredPage, MakesItsPageWhenFirstShownAndHandsItEverything) {
    int made = 0;
    TRecordingPage* real = nullptr;
    QTabWidget tabs;
    tabs.resize(300, 200);
    tabs.addTab(new TPage, QStringLiteral("front"));
    auto* holder = new TDeferredPage([&] {
        ++made;
        real = new TRecordingPage;
        return real;
    });
    tabs.addTab(holder, QStringLiteral("deferred"));
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    holder->LayOut();
    holder->PageHide();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(holder->PageIfMade(), nullptr);
    EXPECT_FALSE(holder->CanPrint());
    EXPECT_TRUE(holder->CopyText().isEmpty());

    tabs.setCurrentIndex(1);
    holder->PageShow();
    ASSERT_EQ(made, 1);
    EXPECT_EQ(holder->Page(), real);
    EXPECT_EQ(real->parentWidget(), holder);
    EXPECT_EQ(real->geometry(), holder->rect());
    EXPECT_TRUE(real->isVisible());
    EXPECT_TRUE(holder->CanPrint());
    EXPECT_EQ(holder->CopyText(), QStringLiteral("copied"));
    holder->PrintPage();
    holder->PageHide();
    EXPECT_EQ(real->Calls,
              (QStringList{QStringLiteral("layout %1").arg(holder->width()), QStringLiteral("show"),
                           QStringLiteral("print"), QStringLiteral("hide")}));

    // The holder's new size reaches the real page.
    tabs.resize(400, 250);
    holder->LayOut();
    EXPECT_EQ(real->geometry(), holder->rect());
    EXPECT_EQ(made, 1);

    // Asked for behind another page, the real page is laid out at the holder's size all the
    // same.
    TRecordingPage* behind = nullptr;
    auto* second = new TDeferredPage([&] { return behind = new TRecordingPage; });
    tabs.addTab(second, QStringLiteral("behind"));
    tabs.setCurrentIndex(0);
    second->setGeometry(holder->geometry());
    ASSERT_EQ(second->Page(), behind);
    EXPECT_FALSE(behind->isVisible());
    EXPECT_EQ(behind->geometry(), second->rect());
    EXPECT_EQ(behind->Calls, QStringList{QStringLiteral("layout %1").arg(second->width())});
}
