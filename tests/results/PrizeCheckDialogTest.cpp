// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/PrizeCheckDialog.h"

#include "common/ScriptedDialogs.h"
#include "game/Game.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PrizeCheckDialogTest : public ::testing::Test {
protected:
    void Open(const TGame& game, const QVector<int>& newest) {
        Dialog = std::make_unique<TPrizeCheckDialog>(game, newest);
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        Main = Dialog->findChild<QLineEdit*>("MainNumbersEdit");
        Bonus = Dialog->findChild<QLineEdit*>("BonusNumberEdit");
        Newest = Dialog->findChild<QPushButton*>("NewestDrawButton");
        Ok = Dialog->findChild<QPushButton*>("OkButton");
        ASSERT_TRUE(Main && Bonus && Newest && Ok);
        ASSERT_NE(Dialog->findChild<QPushButton*>("CancelButton"), nullptr);
    }

    // Types text into the field as keys, full-width characters included.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }

    TScriptedDialogs Dialogs;
    std::unique_ptr<TPrizeCheckDialog> Dialog;
    QLineEdit* Main = nullptr;
    QLineEdit* Bonus = nullptr;
    QPushButton* Newest = nullptr;
    QPushButton* Ok = nullptr;
};

TEST_F(PrizeCheckDialogTest, TypedDrawIsTakenOnOk) {
    const struct {
        const TGame& Game;
        QString Main;
        QString Bonus;
        QVector<int> ExpectedMain;
        QVector<int> ExpectedBonus;
    } cases[] = {
        {TGame::Loto6(), "30 2 27 8 13 10", "39", {2, 8, 10, 13, 27, 30}, {39}},
        {TGame::Loto6(),
         QStringLiteral("２，８，１０，１３，２７，３０"),
         QStringLiteral("３９"),
         {2, 8, 10, 13, 27, 30},
         {39}},
        {TGame::MiniLoto(), "3 9 14 22 30 / 17", "", {3, 9, 14, 22, 30}, {17}},
        {TGame::Loto7(), "37 1 5 12 20 28 33", "9 16", {1, 5, 12, 20, 28, 33, 37}, {9, 16}},
        {TGame::Loto7(), "1 5 12 20 28 33 37 / 16 9", "", {1, 5, 12, 20, 28, 33, 37}, {16, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Main.toStdString());
        Open(c.Game, {});
        Type(Main, c.Main);
        Type(Bonus, c.Bonus);
        EXPECT_EQ(Main->text(), c.Main);
        QTest::mouseClick(Ok, Qt::LeftButton);
        EXPECT_EQ(Dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(Dialog->isVisible());
        EXPECT_EQ(Dialog->Draw().Main, c.ExpectedMain);
        EXPECT_EQ(Dialog->Draw().Bonus, c.ExpectedBonus);
    }
    EXPECT_TRUE(Dialogs.Errors.isEmpty());
}

TEST_F(PrizeCheckDialogTest, BadInputIsSaidAndTheDialogStaysOpen) {
    Open(TGame::Loto6(), {});
    Type(Main, "2 8 10 13 27 30");
    Type(Bonus, "30");
    QTest::mouseClick(Ok, Qt::LeftButton);
    EXPECT_EQ(Dialogs.Errors,
              QStringList{QStringLiteral("ボーナス数字 30 は本数字にも入っています。ボーナス数字は"
                                         "本数字と違う数字です。")});
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_NE(Dialog->result(), QDialog::Accepted);

    // Corrected, the same dialog takes it.
    Bonus->clear();
    Type(Bonus, "39");
    QTest::mouseClick(Ok, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->Draw().Bonus, QVector<int>{39});
    EXPECT_EQ(Dialogs.Errors.size(), 1);
}

TEST_F(PrizeCheckDialogTest, NewestPastDrawFillsTheMainNumbersAndTheBonusIsTyped) {
    Open(TGame::Loto6(), {43, 7, 12, 19, 28, 3});
    ASSERT_TRUE(Newest->isEnabled());
    QTest::mouseClick(Newest, Qt::LeftButton);
    EXPECT_EQ(Main->text(), "3 7 12 19 28 43");
    EXPECT_TRUE(Bonus->hasFocus());
    // Without a bonus the dialog asks for one.
    QTest::mouseClick(Ok, Qt::LeftButton);
    EXPECT_EQ(Dialogs.Errors, QStringList{QStringLiteral("ボーナス数字を入力してください。")});
    Type(Bonus, "1");
    QTest::mouseClick(Ok, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->Draw().Main, (QVector<int>{3, 7, 12, 19, 28, 43}));

    // No complete past row: nothing to take.
    Open(TGame::MiniLoto(), {});
    EXPECT_FALSE(Newest->isEnabled());
}

} // namespace
