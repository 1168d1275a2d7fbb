// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the player sees it: where it stands, how its controls follow a resize, the sizes
// of pages and tables, colours of pages and captions, the keys of the push buttons.
#include "WindowFixture.h"

#include "app/Centring.h"
#include "game/Game.h"
#include "look/DesignColors.h"
#include "results/CheckDisplay.h"
#include "results/WinningDraw.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QWindow>

#include <functional>

namespace {

// Where a control stands in the window, or in another control of it.
QRect InWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

QRect In(const QWidget* w, const QWidget* parent) {
    return QRect(w->mapTo(parent, QPoint(0, 0)), w->size());
}

bool Reddish(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The caption half of a push button (its glyph, if any, stands in the left half): how many of
// its pixels are red, and the grey value of its darkest pixel.
struct TCaptionInk {
    int Red = 0;
    int Darkest = 255;
};

TCaptionInk CaptionInk(QPushButton* button) {
    const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    TCaptionInk ink;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = image.width() / 2; x < image.width() - 3; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ink.Red += Reddish(pixel);
            ink.Darkest = qMin(ink.Darkest, qGray(pixel));
        }
    }
    return ink;
}

} // namespace

// The frame of a window manager comes only after the window is mapped: the window is centred
// by its client size first, and by its framed size as soon as that is known.
TEST(Centring, CentresTheOuterRectangleOnceTheFrameIsKnown) {
    struct Case {
        const char* Name;
        QSize Screen;
        QSize Framed; // the outer size once the frame has come; the client size when none comes
        QPoint Expected;
    };
    const QSize client(536, 348);
    const Case cases[] = {
        {"no window manager", {1024, 768}, client, {244, 210}},
        {"a frame of 1, 1, 20, 5", {1024, 768}, {538, 373}, {243, 197}},
        {"the frame of the design", {1024, 768}, {544, 375}, {240, 196}},
        {"a screen narrower than the framed window", {540, 768}, {544, 375}, {0, 196}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        window.resize(client);
        window.show();
        int looks = 0;
        // The frame shows up at the third look.
        const QSize frame = c.Framed - client;
        TCentring::Centre(&window, c.Screen,
                          [&] { return window.size() + (++looks < 3 ? QSize() : frame); });
        EXPECT_EQ(window.pos(), CentredOrigin(c.Screen, client));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == c.Expected; }, 1000))
            << window.pos().x() << "," << window.pos().y();
    }
}

// A frame that comes late (a loaded machine) still centres the window, whenever the window hears
// of it; once the player has moved the window, it stays where the player put it.
TEST(Centring, ALateFrameCentresUntilThePlayerMovesTheWindow) {
    QWidget window;
    window.resize(536, 348);
    window.show();
    QSize frame;
    TCentring::Centre(&window, QSize(1024, 768), [&] { return window.size() + frame; });
    ASSERT_EQ(window.pos(), QPoint(244, 210));
    frame = QSize(8, 27);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == QPoint(240, 196); }, 1000));
    window.move(10, 20);
    QTest::qWait(20);
    frame = QSize(10, 30);
    QCoreApplication::sendEvent(&window, &activate);
    QTest::qWait(20);
    EXPECT_EQ(window.pos(), QPoint(10, 20));
}

// A window resized (by the player, say) while a frame is still awaited stays where it is.
TEST(Centring, AResizeDoesNotMoveTheWindow) {
    QWidget window;
    window.resize(536, 348);
    window.show();
    TCentring::Centre(&window, QSize(1024, 768), [&] { return window.size(); });
    ASSERT_EQ(window.pos(), QPoint(244, 210));
    window.resize(420, 240);
    QTest::qWait(200);
    EXPECT_EQ(window.pos(), QPoint(244, 210));
}

// Every control follows the window as it is docked: the toolbar along the top, the page control
// below it, 4 pixels of page border around the page, the panel along the bottom of the
// calculation page and each table filling the rest of its page. Column widths and row heights
// stay as the reset made them.
TEST_F(WindowTest, ControlsFollowTheWindowAndTheTablesKeepTheirSizes) {
    Start();
    auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
    QWidget* toolBar = Find<QWidget>(QStringLiteral("ToolBar1"));
    QWidget* panel = Find<QWidget>(QStringLiteral("Panel1"));
    TStringGrid* result = Grid("CalculateStringGrid");
    TStringGrid* data = Grid("DataStringGrid");
    const auto sizes = [&] {
        QList<int> all;
        for (TStringGrid* grid : {result, data}) {
            for (int c = 0; c < grid->ColCount(); ++c)
                all << grid->ColWidths(c);
            for (int r = 0; r < grid->RowCount(); ++r)
                all << grid->RowHeights(r);
        }
        return all;
    };
    const QList<int> sizesAtStart = sizes();
    const int tabsHeight = In(pages->widget(0), pages).top() - 4;

    for (const QSize size : {QSize(800, 600), QSize(420, 260), QSize(536, 348)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Form->resize(size);
        QCoreApplication::processEvents();
        const int w = size.width();
        const int h = size.height();
        EXPECT_EQ(toolBar->geometry(), QRect(0, 0, w, 29));
        EXPECT_EQ(pages->geometry(), QRect(0, 29, w, h - 29));
        const QRect page(4, tabsHeight + 4, w - 8, h - 29 - tabsHeight - 8);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(In(pages->widget(i), pages), page) << "page " << i;
        EXPECT_EQ(panel->geometry(), QRect(0, page.height() - 44, page.width(), 44));
        EXPECT_EQ(result->geometry(), QRect(0, 0, page.width(), page.height() - 44));
        EXPECT_EQ(data->geometry(), QRect(0, 0, page.width(), page.height()));
        EXPECT_TRUE(Form->rect().contains(InWindow(panel)));
        EXPECT_TRUE(Form->rect().contains(InWindow(result)));
        EXPECT_EQ(sizes(), sizesAtStart);
    }
    // At the design size the rows fit again and the table shows no scroll bar.
    EXPECT_FALSE(result->VerticalScrollBarNeeded());
}

// The page client is 528 x 292 inside the 536 x 319 page control, so the tables come out as the
// layout's worked example has them, for both games.
TEST_F(WindowTest, PagesAndTablesHaveTheSizesOfTheDesign) {
    Start();
    auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
    EXPECT_EQ(pages->geometry(), QRect(0, 29, 536, 319));
    EXPECT_EQ(In(pages->widget(0), pages), QRect(4, 23, 528, 292));
    TStringGrid* result = Grid("CalculateStringGrid");
    TStringGrid* data = Grid("DataStringGrid");
    EXPECT_EQ(result->size(), QSize(528, 248));
    EXPECT_EQ(data->size(), QSize(528, 292));

    const struct {
        const char* Game;
        int ResultCol0, ResultCol, DataCol0, DataCol;
    } cases[] = {{"Loto 6", 65, 65, 76, 74}, {"Mini Loto", 77, 74, 91, 86}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Game);
        if (Form->LotoCols() != (std::string(c.Game) == "Loto 6" ? 7 : 6))
            QTest::mouseClick(Button("Loto6AndMiniChange"), Qt::LeftButton);
        EXPECT_EQ(result->ColWidths(0), c.ResultCol0);
        EXPECT_EQ(result->ColWidths(1), c.ResultCol);
        EXPECT_EQ(data->ColWidths(0), c.DataCol0);
        EXPECT_EQ(data->ColWidths(1), c.DataCol);
        EXPECT_EQ(result->RowHeights(0), 28);
        EXPECT_EQ(result->RowHeights(1), Form->CalculatePage()->CalcRowHeight());
        EXPECT_EQ(Form->CalculatePage()->CalcRowHeight(), 26);
        EXPECT_EQ(data->RowHeights(0), 28);
        EXPECT_EQ(Form->PastDataPage()->DataRowHeight(), 25);
    }
}

// The pages show the button face, as the window does, in the border around the tables and on
// the exclusion page between its buttons.
TEST_F(WindowTest, PagesShowTheButtonFace) {
    Start();
    auto* pages = Find<QTabWidget>(QStringLiteral("PageControl1"));
    const QRgb face = Form->palette().color(QPalette::Button).rgb();
    ASSERT_EQ(Form->palette().color(QPalette::Window).rgb(), face);
    for (int page : {0, 2}) {
        ShowPage(page);
        const QImage image = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect client = In(pages->widget(page), pages);
        // In the border between the pane's frame and the page, on the left and at the bottom.
        EXPECT_EQ(image.pixel(client.left() - 1, client.center().y()), face) << page;
        EXPECT_EQ(image.pixel(client.center().x(), client.bottom() + 1), face) << page;
        if (page == 2) { // between the first two rows of buttons
            EXPECT_EQ(image.pixel(client.left() + 40, client.top() + 52), face);
        }
    }
}

// Disabled, a button with a red caption shows the platform's grey text; enabled, its red again.
TEST_F(WindowTest, DisabledButtonsShowTheDisabledCaptionColour) {
    Start();
    const int disabledGrey =
        qGray(QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText).rgb());
    ASSERT_GT(disabledGrey, 100);
    for (const char* name : {"HaltBitBtn", "Loto6AndMiniChange"}) {
        QPushButton* button = Button(name);
        for (const bool enabled : {false, true, false}) {
            SCOPED_TRACE(std::string(name) + (enabled ? " enabled" : " disabled"));
            button->setEnabled(enabled);
            const TCaptionInk ink = CaptionInk(button);
            if (enabled) {
                EXPECT_GT(ink.Red, 10);
            } else {
                // Drawn in the disabled grey: no pixel red, none darker than that grey.
                EXPECT_EQ(ink.Red, 0);
                EXPECT_GE(ink.Darkest, disabledGrey - 4);
                EXPECT_LE(ink.Darkest, disabledGrey + 16) << "the caption shows";
            }
        }
    }
    // As a run makes them: the stop button enabled, the game switch disabled.
    Button("HaltBitBtn")->setEnabled(false);
    Button("Loto6AndMiniChange")->setEnabled(true);
    EXPECT_EQ(CaptionInk(Button("HaltBitBtn")).Red, 0);
    EXPECT_GT(CaptionInk(Button("Loto6AndMiniChange")).Red, 10);
}

// Enter, keypad Enter and Space press the push button that has the focus; the focused button is
// outlined.
TEST_F(WindowTest, EnterAndSpacePressTheFocusedButton) {
    struct TKey {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const TKey keys[] = {
        {"Enter", Qt::Key_Return, Qt::NoModifier},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, Qt::NoModifier},
    };
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QWindow* window = Form->windowHandle();
    for (const TKey& k : keys) {
        SCOPED_TRACE(k.Name);
        // The start button has the focus after the start and after every run.
        ASSERT_EQ(QApplication::focusWidget(), Button("CalculateBitBtn"));
        const int next = Form->NextResultRow();
        QTest::keyClick(window, k.Key, k.Modifiers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form->NextResultRow() == next + 1; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->CalculateThread(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QApplication::focusWidget() == Button("CalculateBitBtn"); }, 5000));

        Button("ClearBitBtn")->setFocus();
        QTest::keyClick(window, k.Key, k.Modifiers);
        EXPECT_EQ(Form->NextResultRow(), 1) << "cleared";

        Button("Loto6AndMiniChange")->setFocus();
        const int lotoCols = Form->LotoCols();
        QTest::keyClick(window, k.Key, k.Modifiers);
        EXPECT_NE(Form->LotoCols(), lotoCols) << "game switched";
        Button("CalculateBitBtn")->setFocus();
    }
}

TEST_F(WindowTest, TheFocusedButtonIsOutlined) {
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QPushButton* start = Button("CalculateBitBtn");
    QPushButton* clear = Button("ClearBitBtn");
    ASSERT_TRUE(start->hasFocus());
    const QImage startFocused = start->grab().toImage();
    const QImage clearUnfocused = clear->grab().toImage();
    clear->setFocus();
    ASSERT_TRUE(clear->hasFocus());
    EXPECT_NE(start->grab().toImage(), startFocused);
    EXPECT_NE(clear->grab().toImage(), clearUnfocused);
    // Back to the start button: each looks as it did.
    start->setFocus();
    EXPECT_EQ(start->grab().toImage(), startFocused);
    EXPECT_EQ(clear->grab().toImage(), clearUnfocused);
}

namespace {

// A desktop palette of the dark kind (as qt6ct's "darker" scheme gives): light text on dark
// faces.
QPalette DarkPalette() {
    QPalette p;
    const QColor face(53, 53, 53);
    const QColor text(240, 240, 240);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Base, QColor(42, 42, 42));
        p.setColor(group, QPalette::AlternateBase, QColor(66, 66, 66));
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Light, QColor(90, 90, 90));
        p.setColor(group, QPalette::Dark, QColor(35, 35, 35));
        p.setColor(group, QPalette::Highlight, QColor(42, 130, 218));
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    p.setColor(QPalette::Disabled, QPalette::Window, face);
    p.setColor(QPalette::Disabled, QPalette::Button, face);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return p;
}

// The text of a region against its face: the face is the region's most frequent colour, and the
// text's colour the pixel that stands out most from it (the core of a glyph). 1 when nothing
// stands out: the text cannot be seen.
double TextContrast(const QImage& image, const QRect& region) {
    QHash<QRgb, int> counts;
    const QRect r = region.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb face = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            face = it.key();
        }
    double contrast = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        contrast = std::max(contrast, ContrastRatio(QColor(it.key()), QColor(face)));
    return contrast;
}

QImage Grab(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// On a light desktop and on a dark one, every text of the tables, of the panel under the result
// table and of the captions stands out from its face: the design's own faces (white cells, the
// pale panel) carry the design's black text, the rest follows the desktop.
TEST_F(WindowTest, TextsStandOutOnLightAndDarkDesktops) {
    const QPalette original = QApplication::palette();
    struct TDesktop {
        const char* Name;
        QPalette Palette;
        // The red captions of the design keep their red on a light face (a contrast of 3 there);
        // on a dark face they take a shade that reads as well as any text.
        double RedNeeded;
    };
    const TDesktop desktops[] = {{"light", original, 3}, {"dark", DarkPalette(), 4.5}};
    for (const TDesktop& desktop : desktops) {
        SCOPED_TRACE(desktop.Name);
        QApplication::setPalette(desktop.Palette);
        Start();
        ShowPage(1);
        Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
        ShowPage(0);
        Calculate();
        struct TText {
            std::string Name;
            QWidget* Widget;
            QRect Region;
            double Needed;
        };
        TStringGrid* results = Grid("CalculateStringGrid");
        TStringGrid* data = Grid("DataStringGrid");
        const auto cell = [](TStringGrid* grid, int col, int row) {
            return grid->visualRect(grid->GridModel()->GridIndex(col, row)).adjusted(1, 1, -1, -1);
        };
        const auto inPanel = [&](const char* name) {
            QWidget* w = Find<QWidget>(QString::fromLatin1(name));
            return In(w, Find<QWidget>(QStringLiteral("Panel1")));
        };
        QList<TText> texts = {
            {"a number of the result table", results->viewport(), cell(results, 1, 1), 4.5},
            {"a count of the result table", results->viewport(), cell(results, 7, 1), 4.5},
            {"a heading of the result table", results->horizontalHeader()->viewport(),
             QRect(1, 1, results->ColWidths(1) - 2, results->RowHeights(0) - 2), 4.5},
            {"a row number of the result table", results->verticalHeader()->viewport(),
             QRect(1, 1, results->ColWidths(0) - 2, results->RowHeights(1) - 2), 4.5},
            {"the check box's caption", Find<QWidget>(QStringLiteral("Panel1")),
             inPanel("UsedPastDataCheckBox").adjusted(18, 0, 0, 0), 4.5},
            {"the run count's label", Find<QWidget>(QStringLiteral("Panel1")),
             inPanel("RunCountLabel"), 4.5},
            {"the game switch's caption", Button("Loto6AndMiniChange"),
             Button("Loto6AndMiniChange")->rect().adjusted(4, 4, -4, -4), desktop.RedNeeded},
        };
        for (const TText& t : texts)
            EXPECT_GE(TextContrast(Grab(t.Widget), t.Region), t.Needed) << t.Name;

        ShowPage(1);
        EXPECT_GE(TextContrast(Grab(data->viewport()), cell(data, 1, 1)), 4.5)
            << "a number of the past-data table";
        ShowPage(2);
        ClickToggle(1);
        EXPECT_GE(TextContrast(Grab(Toggle(1)), Toggle(1)->rect().adjusted(4, 4, -4, -4)),
                  desktop.RedNeeded)
            << "a switched-on number's red caption";
        ClickToggle(1);
        EXPECT_GE(TextContrast(Grab(Toggle(1)), Toggle(1)->rect().adjusted(4, 4, -4, -4)), 4.5)
            << "a switched-off number's caption";
        Form->close();
        Form.reset();
    }
    QApplication::setPalette(original);
}

// A prize check at the window's size of the design, and larger: every tier, every count and the
// whole summary can be read. Removed, the check gives the table back its sizes.
TEST_F(WindowTest, PrizeCheckCanBeReadAtTheDesignSize) {
    Start();
    ShowPage(1);
    Type(QStringLiteral("5\r11\r17\r24\r38\r43\r"));
    ShowPage(0);
    Find<QSpinBox>(QStringLiteral("RunCountSpinEdit"))->setValue(3);
    Calculate();
    TStringGrid* grid = Grid("CalculateStringGrid");
    QList<int> widths;
    for (int col = 0; col < grid->ColCount(); ++col)
        widths << grid->ColWidths(col);
    QList<int> heights;
    for (int row = 0; row < grid->RowCount(); ++row)
        heights << grid->RowHeights(row);

    const auto expectReadable = [&](const char* what) {
        SCOPED_TRACE(what);
        auto* summary = Find<QLabel>(QStringLiteral("CheckSummaryLabel"));
        EXPECT_GT(summary->height(), 0);
        // Laid out on its own: the lines the whole text needs in the label's width.
        const QRect inside = summary->contentsRect();
        const QRect needed =
            QFontMetrics(summary->font())
                .boundingRect(QRect(0, 0, inside.width(), 1000), Qt::TextWordWrap, summary->text());
        EXPECT_LE(needed.width(), inside.width());
        EXPECT_LE(needed.height(), inside.height()) << summary->text().toStdString();
        const QRect viewport = grid->viewport()->rect();
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col < grid->ColCount(); ++col) {
                const QRect cell = grid->visualRect(grid->GridModel()->GridIndex(col, row));
                EXPECT_TRUE(viewport.contains(cell)) << col << "," << row;
                const QString text = grid->Cells(col, row);
                EXPECT_LE(QFontMetrics(grid->font()).horizontalAdvance(text), cell.width() - 5)
                    << text.toStdString();
            }
    };
    struct TCheck {
        const char* Name;
        std::function<void()> Show;
    };
    const TCheck checks[] = {
        {"a draw",
         [&] {
             ShowDrawCheck(*Form->ResultTable(), TGame::Loto6(),
                           TWinningDraw{{5, 11, 17, 24, 38, 43}, {7}});
         }},
        {"the past draws", [&] { Form->CalculatePage()->ShowHistoryCheck(); }},
    };
    for (const TCheck& check : checks) {
        SCOPED_TRACE(check.Name);
        Form->resize(536, 348);
        check.Show();
        expectReadable("the design's size");
        // Resized while another page is in front, then larger.
        ShowPage(2);
        Form->resize(800, 600);
        ShowPage(0);
        expectReadable("800 x 600");
        Form->resize(536, 348);
        expectReadable("back to the design's size");
        Form->ResultTable()->RemoveCheck();
        for (int col = 0; col < grid->ColCount(); ++col)
            EXPECT_EQ(grid->ColWidths(col), widths[col]) << col;
        for (int row = 0; row < grid->RowCount(); ++row)
            EXPECT_EQ(grid->RowHeights(row), heights[row]) << row;
    }
}
