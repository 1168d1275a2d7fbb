// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/AlternateBtn.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QColor LightColor(255, 255, 255);
const QColor DarkColor(128, 128, 128);
const QColor FaceColor(212, 208, 200);
const QColor TextColor(0, 0, 0);

// A button that counts its paints, so that a test can tell an immediate repaint from none.
class TCountingBtn : public TAlternateBtn {
public:
    using TAlternateBtn::TAlternateBtn;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++Paints;
        TAlternateBtn::paintEvent(event);
    }
};

// A parent with fixed bevel, face and text colours (the button takes them at construction) and
// a log of the button's events.
class AlternateBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        QPalette pal = Parent.palette();
        pal.setColor(QPalette::Light, LightColor);
        pal.setColor(QPalette::Dark, DarkColor);
        pal.setColor(QPalette::Button, FaceColor);
        pal.setColor(QPalette::ButtonText, TextColor);
        Parent.setPalette(pal);
        Parent.resize(200, 100);
        Btn = new TCountingBtn(&Parent);
        Btn->setObjectName(QStringLiteral("AlternateBtn1"));
        Btn->OnSwitchChangeQuery = [this](TAlternateBtn* sender, bool& canChange) {
            EXPECT_EQ(sender, Btn);
            Log.push_back(std::string("query ") + (sender->SWitch() ? "on" : "off"));
            canChange = !RefuseQuery;
        };
        Btn->OnTurnON = [this](TAlternateBtn* sender) {
            EXPECT_EQ(sender, Btn);
            Log.push_back("TurnON " + Bevels(sender));
        };
        Btn->OnTurnOFF = [this](TAlternateBtn* sender) {
            EXPECT_EQ(sender, Btn);
            Log.push_back("TurnOFF " + Bevels(sender));
        };
    }

    static std::string Cut(TBevelCut cut) {
        switch (cut) {
        case TBevelCut::None:
            return "none";
        case TBevelCut::Lowered:
            return "lowered";
        case TBevelCut::Raised:
            return "raised";
        }
        return "?";
    }
    static std::string Bevels(const TAlternateBtn* btn) {
        return Cut(btn->BevelOuter()) + "/" + Cut(btn->BevelInner());
    }

    void Click(Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(Btn, button, Qt::NoModifier, QPoint(37, 12));
    }
    // What a widget receives from a fast double click: press, release, double click, release.
    void DoubleClick() {
        const QPoint pos(37, 12);
        QTest::mousePress(Btn, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseRelease(Btn, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseDClick(Btn, Qt::LeftButton, Qt::NoModifier, pos);
        QTest::mouseRelease(Btn, Qt::LeftButton, Qt::NoModifier, pos);
    }
    // Switches the button on without logging it.
    void StartOn() {
        Btn->SetSWitch(true);
        ASSERT_TRUE(Btn->SWitch());
        Log.clear();
    }
    void ShowAndSettle() {
        Parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Parent));
        QApplication::processEvents();
    }

    QWidget Parent;
    TCountingBtn* Btn = nullptr;
    bool RefuseQuery = false;
    std::vector<std::string> Log;
};

using Strings = std::vector<std::string>;

TEST_F(AlternateBtnTest, NewButtonIsOffWithOnlyARaisedOuterBevel) {
    EXPECT_EQ(Btn->size(), QSize(75, 25));
    EXPECT_TRUE(Btn->Alternate);
    EXPECT_FALSE(Btn->SWitch());
    EXPECT_FALSE(Btn->FrameDraw());
    EXPECT_EQ(Btn->FrameColor(), FaceColor);
    EXPECT_EQ(Bevels(Btn), "raised/none");
    EXPECT_EQ(Btn->focusPolicy(), Qt::NoFocus);
}

// A look reached by a number of clicks on a new button.
struct TLookCase {
    const char* Name;
    int Clicks;
    bool SWitch;
    const char* Bevels;
    TBevelCut Outer;
    TBevelCut Inner;
};

void PrintTo(const TLookCase& c, std::ostream* os) {
    *os << c.Name;
}

class AlternateBtnLookTest : public AlternateBtnTest,
                             public ::testing::WithParamInterface<TLookCase> {};

TEST_P(AlternateBtnLookTest, BevelsAndTheirColours) {
    const TLookCase& c = GetParam();
    for (int i = 0; i < c.Clicks; ++i)
        Click();
    EXPECT_EQ(Btn->SWitch(), c.SWitch);
    EXPECT_EQ(Bevels(Btn), c.Bevels);

    const QImage img = Btn->grab().toImage();
    ASSERT_EQ(img.size(), QSize(75, 25));
    auto colours = [](TBevelCut cut) {
        // {top/left, bottom/right}
        if (cut == TBevelCut::Raised)
            return std::make_pair(LightColor, DarkColor);
        if (cut == TBevelCut::Lowered)
            return std::make_pair(DarkColor, LightColor);
        return std::make_pair(FaceColor, FaceColor);
    };
    const auto outer = colours(c.Outer);
    const auto inner = colours(c.Inner);
    const int w = img.width();
    const int h = img.height();
    EXPECT_EQ(img.pixelColor(0, 12), outer.first) << "left";
    EXPECT_EQ(img.pixelColor(37, 0), outer.first) << "top";
    EXPECT_EQ(img.pixelColor(w - 1, 12), outer.second) << "right";
    EXPECT_EQ(img.pixelColor(37, h - 1), outer.second) << "bottom";
    EXPECT_EQ(img.pixelColor(1, 12), inner.first) << "inner left";
    EXPECT_EQ(img.pixelColor(37, 1), inner.first) << "inner top";
    EXPECT_EQ(img.pixelColor(w - 2, 12), inner.second) << "inner right";
    EXPECT_EQ(img.pixelColor(37, h - 2), inner.second) << "inner bottom";
    EXPECT_EQ(img.pixelColor(2, 2), FaceColor) << "face";
    EXPECT_EQ(img.pixelColor(w - 3, h - 3), FaceColor) << "face";
}

INSTANTIATE_TEST_SUITE_P(States, AlternateBtnLookTest,
                         ::testing::Values(TLookCase{"NeverChanged", 0, false, "raised/none",
                                                     TBevelCut::Raised, TBevelCut::None},
                                           TLookCase{"On", 1, true, "lowered/lowered",
                                                     TBevelCut::Lowered, TBevelCut::Lowered},
                                           TLookCase{"OffAfterChange", 2, false, "raised/raised",
                                                     TBevelCut::Raised, TBevelCut::Raised},
                                           TLookCase{"OnAgain", 3, true, "lowered/lowered",
                                                     TBevelCut::Lowered, TBevelCut::Lowered}),
                         [](const ::testing::TestParamInfo<TLookCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

TEST_F(AlternateBtnTest, ClicksAskFirstThenReportTheNewState) {
    Click();
    EXPECT_EQ(Log, (Strings{"query on", "TurnON lowered/lowered"}));
    Log.clear();
    Click();
    EXPECT_EQ(Log, (Strings{"query off", "TurnOFF raised/raised"}));
}

TEST_F(AlternateBtnTest, WithoutAlternateAClickCanSwitchOffButNotOn) {
    Btn->Alternate = false;
    Click();
    EXPECT_FALSE(Btn->SWitch());
    EXPECT_EQ(Bevels(Btn), "raised/none");
    EXPECT_TRUE(Log.empty()) << "no query and no event for a refused click";

    // The program may still switch it on; then a click switches it off.
    Btn->SetSWitch(true);
    EXPECT_TRUE(Btn->SWitch());
    Log.clear();
    Click();
    EXPECT_FALSE(Btn->SWitch());
    EXPECT_EQ(Log, (Strings{"query off", "TurnOFF raised/raised"}));
}

struct TRefusalCase {
    const char* Name;
    bool StartOn;
    bool ByClick;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class AlternateBtnRefusalTest : public AlternateBtnTest,
                                public ::testing::WithParamInterface<TRefusalCase> {};

TEST_P(AlternateBtnRefusalTest, RefusedChangeKeepsStateAndLookAndRaisesNoEvent) {
    const TRefusalCase& c = GetParam();
    if (c.StartOn)
        StartOn();
    const std::string bevelsBefore = Bevels(Btn);
    RefuseQuery = true;
    if (c.ByClick)
        Click();
    else
        Btn->SetSWitch(!c.StartOn);
    EXPECT_EQ(Btn->SWitch(), c.StartOn);
    EXPECT_EQ(Bevels(Btn), bevelsBefore);
    // During the query SWitch already read the proposed value.
    EXPECT_EQ(Log, (Strings{c.StartOn ? "query off" : "query on"}));
}

INSTANTIATE_TEST_SUITE_P(Refusals, AlternateBtnRefusalTest,
                         ::testing::Values(TRefusalCase{"ClickOnOffButton", false, true},
                                           TRefusalCase{"ClickOnOnButton", true, true},
                                           TRefusalCase{"WriteOnOffButton", false, false},
                                           TRefusalCase{"WriteOnOnButton", true, false}),
                         [](const ::testing::TestParamInfo<TRefusalCase>& paramInfo) {
                             return std::string(paramInfo.param.Name);
                         });

TEST_F(AlternateBtnTest, WritingTheCurrentStateDoesNothing) {
    Btn->SetSWitch(false);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Bevels(Btn), "raised/none");

    Btn->SetSWitch(true);
    Btn->SetSWitch(true);
    EXPECT_EQ(Log, (Strings{"query on", "TurnON lowered/lowered"}));
}

TEST_F(AlternateBtnTest, WritingANewStateAsksAndReports) {
    Btn->SetSWitch(true);
    Btn->SetSWitch(false);
    EXPECT_EQ(
        Log, (Strings{"query on", "TurnON lowered/lowered", "query off", "TurnOFF raised/raised"}));
}

TEST_F(AlternateBtnTest, DoubleClickSwitchesOnOnce) {
    DoubleClick();
    EXPECT_TRUE(Btn->SWitch());
    EXPECT_EQ(Log, (Strings{"query on", "TurnON lowered/lowered"}));
}

TEST_F(AlternateBtnTest, OnlyTheLeftButtonOfAnEnabledButtonToggles) {
    Click(Qt::RightButton);
    Click(Qt::MiddleButton);
    EXPECT_FALSE(Btn->SWitch());

    Btn->setEnabled(false);
    Click();
    EXPECT_FALSE(Btn->SWitch());
    EXPECT_TRUE(Log.empty());

    // A disabled button is still switched by the program.
    Btn->SetSWitch(true);
    EXPECT_TRUE(Btn->SWitch());
}

TEST_F(AlternateBtnTest, PressTogglesBeforeTheRelease) {
    QTest::mousePress(Btn, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(Btn->SWitch());
    QTest::mouseRelease(Btn, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(Btn->SWitch());
}

TEST_F(AlternateBtnTest, NeverTakesTheFocus) {
    auto* layout = new QVBoxLayout(&Parent);
    auto* before = new QLineEdit(&Parent);
    auto* after = new QLineEdit(&Parent);
    layout->addWidget(before);
    layout->addWidget(Btn);
    layout->addWidget(after);
    ShowAndSettle();
    Parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Parent));
    before->setFocus();
    ASSERT_TRUE(before->hasFocus());

    Click();
    EXPECT_TRUE(Btn->SWitch());
    EXPECT_TRUE(before->hasFocus()) << "a click leaves the focus where it was";

    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus()) << "tab skips the button";
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus()) << "back-tab skips the button";
}

// Pixels of one frame colour: the outline from (3, 3) to (Width - 5, Height - 5), not filled.
void ExpectFrame(const QImage& img, const QColor& colour) {
    const int right = img.width() - 5;
    const int bottom = img.height() - 5;
    for (int x = 3; x <= right; ++x) {
        EXPECT_EQ(img.pixelColor(x, 3), colour) << "top at " << x;
        EXPECT_EQ(img.pixelColor(x, bottom), colour) << "bottom at " << x;
    }
    for (int y = 3; y <= bottom; ++y) {
        EXPECT_EQ(img.pixelColor(3, y), colour) << "left at " << y;
        EXPECT_EQ(img.pixelColor(right, y), colour) << "right at " << y;
    }
    // Just outside and just inside the outline.
    for (const QPoint p : {QPoint(2, 3), QPoint(3, 2), QPoint(right + 1, 3), QPoint(3, bottom + 1),
                           QPoint(right, bottom + 1), QPoint(right + 1, bottom), QPoint(4, 4),
                           QPoint(right - 1, bottom - 1)})
        EXPECT_NE(img.pixelColor(p), colour) << "at " << p.x() << "," << p.y();
}

int CountPixels(const QImage& img, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour;
    return n;
}

TEST_F(AlternateBtnTest, FrameOutlineOnA75By25Button) {
    const QColor red(255, 0, 0);
    Btn->SetFrameColor(red);
    EXPECT_EQ(CountPixels(Btn->grab().toImage(), red), 0) << "no frame before FrameDraw";

    Btn->SetFrameDraw(true);
    QImage img = Btn->grab().toImage();
    ExpectFrame(img, red);
    EXPECT_EQ(CountPixels(img, red), 2 * 68 + 2 * 16) << "columns 3..70, rows 3..20, outline only";

    // The frame stays through the changes of state.
    Click();
    ExpectFrame(Btn->grab().toImage(), red);
    Click();
    ExpectFrame(Btn->grab().toImage(), red);

    Btn->SetFrameDraw(false);
    EXPECT_EQ(CountPixels(Btn->grab().toImage(), red), 0);
}

TEST_F(AlternateBtnTest, FrameFollowsTheButtonSize) {
    const QColor blue(0, 0, 255);
    Btn->resize(40, 30);
    Btn->SetFrameColor(blue);
    Btn->SetFrameDraw(true);
    ExpectFrame(Btn->grab().toImage(), blue);
}

TEST_F(AlternateBtnTest, FrameSettersRepaintAtOnceOnlyOnAChange) {
    ShowAndSettle();
    const QColor green(0, 128, 0);
    const QColor navy(0, 0, 128);

    int paints = Btn->Paints;
    Btn->SetFrameColor(FaceColor);
    Btn->SetFrameDraw(false);
    QApplication::processEvents();
    EXPECT_EQ(Btn->Paints, paints) << "writing the current values does nothing";

    Btn->SetFrameColor(green);
    QApplication::processEvents();
    EXPECT_EQ(Btn->Paints, paints) << "a new colour without FrameDraw draws nothing";

    Btn->SetFrameDraw(true);
    EXPECT_GT(Btn->Paints, paints) << "FrameDraw := true draws at once";
    ExpectFrame(Btn->grab().toImage(), green);

    paints = Btn->Paints;
    Btn->SetFrameDraw(true);
    Btn->SetFrameColor(green);
    QApplication::processEvents();
    EXPECT_EQ(Btn->Paints, paints);

    Btn->SetFrameColor(navy);
    EXPECT_GT(Btn->Paints, paints) << "a new colour is drawn at once";
    ExpectFrame(Btn->grab().toImage(), navy);

    paints = Btn->Paints;
    Btn->SetFrameDraw(false);
    EXPECT_GT(Btn->Paints, paints) << "FrameDraw := false repaints at once";
    EXPECT_EQ(CountPixels(Btn->grab().toImage(), navy), 0);
}

TEST_F(AlternateBtnTest, CaptionIsCentredInItsColourAndSurvivesChanges) {
    const QColor red(255, 0, 0);
    QFont font = Btn->font();
    font.setStyleStrategy(QFont::NoAntialias); // pure caption-colour pixels
    Btn->setFont(font);
    Btn->SetCaption(QStringLiteral("１は出る"));
    Btn->SetCaptionColor(red);
    EXPECT_EQ(Btn->Caption(), QStringLiteral("１は出る"));
    EXPECT_EQ(Btn->CaptionColor(), red);

    auto captionBox = [&]() {
        const QImage img = Btn->grab().toImage();
        QRect box;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == red)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect off = captionBox();
    ASSERT_FALSE(off.isEmpty());
    EXPECT_LE(std::abs(off.left() + off.right() + 1 - 75), 2) << "centred across";
    EXPECT_LE(std::abs(off.top() + off.bottom() + 1 - 25), 3) << "centred down";

    Click();
    EXPECT_EQ(Btn->Caption(), QStringLiteral("１は出る"));
    EXPECT_EQ(captionBox(), off) << "the button itself never moves or changes its caption";

    // Disabled (while a calculation runs) the caption is greyed out; enabled again, it is red.
    Btn->setEnabled(false);
    EXPECT_TRUE(captionBox().isEmpty());
    Btn->setEnabled(true);
    EXPECT_EQ(captionBox(), off);
}

} // namespace
