// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeFilterDialog.h"

#include "common/ScriptedDialogs.h"
#include "stats/ShapeStats.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Mini Loto with 4, 13 and 27 switched off; the newest past draw 3 9 14 22 30.
constexpr int K = 5;
constexpr int Highest = 31;
const quint64 Candidates =
    ((quint64(1) << 32) - 2) & ~(quint64(1) << 4) & ~(quint64(1) << 13) & ~(quint64(1) << 27);
const quint64 Previous = NumberMask(QVector<int>{3, 9, 14, 22, 30});
constexpr qint64 MiniLotoTotal = 169911;

// The combinations of the candidates that pass, one by one.
qint64 Passing(const TShapeFilter& filter) {
    const TShapeMatcher matcher(filter, Highest, Previous);
    qint64 count = 0;
    int c[K];
    for (c[0] = 1; c[0] <= Highest; ++c[0])
        for (c[1] = c[0] + 1; c[1] <= Highest; ++c[1])
            for (c[2] = c[1] + 1; c[2] <= Highest; ++c[2])
                for (c[3] = c[2] + 1; c[3] <= Highest; ++c[3])
                    for (c[4] = c[3] + 1; c[4] <= Highest; ++c[4]) {
                        if ((NumberMask(c, K) & ~Candidates) == 0 && matcher.Passes(c, K))
                            ++count;
                    }
    return count;
}

class ShapeFilterDialogTest : public ::testing::Test {
protected:
    void Open(const TShapeFilter& filter, quint64 candidates = Candidates,
              quint64 previous = Previous) {
        Dialog = std::make_unique<TShapeFilterDialog>(K, Highest, candidates, previous, filter);
        QSignalSpy counted(Dialog.get(), &TShapeFilterDialog::Counted);
        Dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Dialog.get()));
        Count = Dialog->findChild<QLabel*>("FilterCountLabel");
        ASSERT_NE(Count, nullptr);
        ASSERT_TRUE(!counted.isEmpty() || counted.wait(20000));
        ASSERT_TRUE(Dialog->Table().IsComplete());
    }

    template <class T> T* Find(TShape shape, const char* kind) {
        T* child = Dialog->findChild<T*>(ShapeId(shape) + QString::fromLatin1(kind));
        EXPECT_NE(child, nullptr) << kind;
        return child;
    }

    void Check(TShape shape) {
        QCheckBox* box = Find<QCheckBox>(shape, "CheckBox");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }

    // Types a value into the spin box as the player would: all selected, then the digits (Enter
    // would press OK).
    void Type(TShape shape, const char* end, int value) {
        QSpinBox* box = Find<QSpinBox>(shape, end);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        EXPECT_EQ(box->value(), value);
        EXPECT_TRUE(Dialog->isVisible());
    }

    QString ExpectedLine(const TShapeFilter& filter) {
        const qint64 passing = Passing(filter);
        QString line = FilterCountText(passing, MiniLotoTotal);
        if (passing == 0)
            line += QStringLiteral("　この条件では組合せを選べません。");
        return line;
    }

    TScriptedDialogs Dialogs;
    std::unique_ptr<TShapeFilterDialog> Dialog;
    QLabel* Count = nullptr;
};

// The count line follows each change of a range, counted exactly among the candidates.
TEST_F(ShapeFilterDialogTest, CountFollowsTheRangesAsTheyChange) {
    Open(TShapeFilter());
    for (TShape shape : AllShapes) {
        EXPECT_FALSE(Find<QCheckBox>(shape, "CheckBox")->isChecked());
        EXPECT_FALSE(Find<QSpinBox>(shape, "FromSpinBox")->isEnabled());
    }
    // No range: every combination of the 28 candidates, 57.8% of all 169,911.
    EXPECT_EQ(Count->text(), QStringLiteral("条件に合う組合せ 98,280 通り（全体の 57.8%）"));
    EXPECT_TRUE(Dialog->findChild<QLabel*>("FilterExclusionLabel")->isVisibleTo(Dialog.get()));

    TShapeFilter filter;
    Check(TShape::Sum);
    filter.SetRange(TShape::Sum, 15, 145);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));
    Type(TShape::Sum, "FromSpinBox", 60);
    filter.SetRange(TShape::Sum, 60, 145);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));
    Type(TShape::Sum, "ToSpinBox", 90);
    filter.SetRange(TShape::Sum, 60, 90);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));

    Check(TShape::Odd);
    Type(TShape::Odd, "FromSpinBox", 2);
    Type(TShape::Odd, "ToSpinBox", 3);
    filter.SetRange(TShape::Odd, 2, 3);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));

    Check(TShape::Previous);
    Type(TShape::Previous, "FromSpinBox", 1);
    Type(TShape::Previous, "ToSpinBox", 1);
    filter.SetRange(TShape::Previous, 1, 1);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));
    EXPECT_EQ(Dialog->Filter(), filter);

    // A range turned off no longer counts.
    Check(TShape::Sum);
    filter.SetOff(TShape::Sum);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));
    EXPECT_FALSE(Find<QSpinBox>(TShape::Sum, "ToSpinBox")->isEnabled());

    // From above to pulls to along, and the other way round.
    Type(TShape::Odd, "FromSpinBox", 5);
    EXPECT_EQ(Find<QSpinBox>(TShape::Odd, "ToSpinBox")->value(), 5);
    Type(TShape::Odd, "ToSpinBox", 1);
    EXPECT_EQ(Find<QSpinBox>(TShape::Odd, "FromSpinBox")->value(), 1);
    filter.SetRange(TShape::Odd, 1, 1);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));

    QTest::mouseClick(Dialog->findChild<QPushButton*>("ClearFilterButton"), Qt::LeftButton);
    EXPECT_FALSE(Dialog->Filter().IsActive());
    EXPECT_EQ(Count->text(), QStringLiteral("条件に合う組合せ 98,280 通り（全体の 57.8%）"));

    const QString note = Dialog->findChild<QLabel*>("FilterNoteLabel")->text();
    EXPECT_EQ(note, QStringLiteral("絞り込みは計算で選ぶ組合せを決めるだけで、どの組合せが当たる"
                                   "確率も変わりません。"));
}

TEST_F(ShapeFilterDialogTest, StartsFromTheFilterInUseAndReturnsTheOneChosen) {
    TShapeFilter filter;
    filter.SetRange(TShape::Small, 2, 3);
    filter.SetRange(TShape::LastDigit, 1, 1);
    Open(filter);
    EXPECT_TRUE(Find<QCheckBox>(TShape::Small, "CheckBox")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(TShape::Small, "FromSpinBox")->value(), 2);
    EXPECT_EQ(Find<QSpinBox>(TShape::Small, "ToSpinBox")->value(), 3);
    EXPECT_TRUE(Find<QSpinBox>(TShape::LastDigit, "ToSpinBox")->isEnabled());
    EXPECT_EQ(Find<QSpinBox>(TShape::Sum, "FromSpinBox")->value(), 15);
    EXPECT_EQ(Find<QSpinBox>(TShape::Sum, "ToSpinBox")->value(), 145);
    EXPECT_EQ(Count->text(), ExpectedLine(filter));

    Type(TShape::Small, "ToSpinBox", 4);
    filter.SetRange(TShape::Small, 2, 4);
    QTest::mouseClick(Dialog->findChild<QPushButton*>("OkButton"), Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->Filter(), filter);
    EXPECT_TRUE(Dialogs.Questions.isEmpty());

    Open(filter);
    Check(TShape::Small);
    QTest::mouseClick(Dialog->findChild<QPushButton*>("CancelButton"), Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

// OK on a filter that nothing passes asks first; No keeps the dialog open.
TEST_F(ShapeFilterDialogTest, FilterThatLeavesNothingIsSaidAndAskedAbout) {
    Open(TShapeFilter());
    Check(TShape::Sum);
    Type(TShape::Sum, "ToSpinBox", 15); // 1 2 3 4 5, but 4 is switched off
    EXPECT_EQ(Count->text(), QStringLiteral("条件に合う組合せ 0 通り（全体の 0.0%）　この条件では"
                                            "組合せを選べません。"));
    auto* ok = Dialog->findChild<QPushButton*>("OkButton");
    Dialogs.Answers = {false};
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_FALSE(Dialogs.YesIsDefault[0]);
    EXPECT_TRUE(Dialog->isVisible());
    Dialogs.Answers = {true};
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(Dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Dialog->Filter().Range(TShape::Sum), (TShapeSpan{15, 15}));
}

TEST_F(ShapeFilterDialogTest, WithoutExclusionsOrPastDrawsItSaysSo) {
    Open(TShapeFilter(), (quint64(1) << 32) - 2, 0);
    EXPECT_EQ(Count->text(), QStringLiteral("条件に合う組合せ 169,911 通り（全体の 100.0%）"));
    EXPECT_FALSE(Dialog->findChild<QLabel*>("FilterExclusionLabel")->isVisibleTo(Dialog.get()));
    EXPECT_TRUE(Dialog->findChild<QLabel*>("PreviousLabel")
                    ->text()
                    .contains(QStringLiteral("過去のデータがないため")));
    // A dialog closed while it still counts stops its thread.
    Dialog = std::make_unique<TShapeFilterDialog>(6, 43, (quint64(1) << 44) - 2, 0, TShapeFilter());
    EXPECT_EQ(Dialog->findChild<QLabel*>("FilterCountLabel")->text(),
              QStringLiteral("条件に合う組合せを数えています…"));
    Dialog.reset();
}

} // namespace
