// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"

#include "app/Centring.h"
#include "app/HelpWindow.h"
#include "app/Platform.h"
#include "calc/CalculateUnit.h"
#include "calc/ResultTable.h"
#include "controls/AlternateBtn.h"
#include "controls/Glyphs.h"
#include "controls/PageControlStyle.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"
#include "look/DesignColors.h"
#include "print/GridPrint.h"
#include "print/PrinterCanvas.h"
#include "stats/StatsPage.h"
#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "tables/DataGridModel.h"
#include "tables/EntryRules.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

qint32 NextResultRow = 1;
qint32 DataRowHeight = 0;
qint32 CalcRowHeight = 0;
QPointer<TCalculate> CalculateThread;

namespace {

// The window's client area at design.
constexpr int DesignClientWidth = 536;
constexpr int DesignClientHeight = 348;
constexpr int ToolBarHeight = 29;
constexpr int PanelHeight = 44;
// The summary of a prize check: at least one line's height, and a little air around its lines.
constexpr int CheckSummaryMinHeight = 20;
constexpr int CheckSummaryPadding = 4;
constexpr int CheckSummaryIndent = 4;

const QString WindowCaption =
    QStringLiteral("コロビン（　ロト６とミニロトの出そうな数字を占うぞ！　）");

// Frame colours of the toggle buttons, by number mod 7.
QColor FrameColorOf(int number) {
    switch (number % 7) {
    case 1:
        return QColor(255, 0, 0);
    case 2:
        return QColor(255, 136, 68);
    case 3:
        return QColor(0, 0, 255);
    case 4:
        return QColor(0, 128, 0);
    case 5:
        return QColor(255, 255, 0);
    case 6:
        return QColor(0, 0, 0);
    default:
        return QColor(128, 0, 128);
    }
}

QToolButton* MakeSpeedButton(QWidget* parent, const QString& name, const QString& hint,
                             const QString& glyph, int left) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIcon(GlyphIcon(glyph));
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    b->setGeometry(left, 2, 23, 22);
    return b;
}

// Enter and keypad Enter press a push button that has the focus, as Space does, and the button
// with the focus is outlined.
void PressedByEnter(QPushButton* button) {
    button->setAutoDefault(true);
}

QPushButton* MakeBitBtn(QWidget* parent, const QString& name, const QString& caption,
                        const QString& hint, const QString& glyph, const QRect& geometry) {
    auto* b = new QPushButton(GlyphIcon(glyph), caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(geometry);
    PressedByEnter(b);
    return b;
}

// A caption colour of the enabled button alone: disabled, the button shows the platform's
// disabled text like any other. On a dark desktop the colour takes a shade that stands out from
// the button's face.
void SetCaptionColor(QPushButton* button, const QColor& color) {
    QPalette palette = button->palette();
    const QColor readable = ReadableOn(color, palette.color(QPalette::Active, QPalette::Button));
    palette.setColor(QPalette::Active, QPalette::ButtonText, readable);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, readable);
    button->setPalette(palette);
}

} // namespace

QPoint CentredOrigin(const QSize& screen, const QSize& window) {
    const int left = screen.width() > window.width() ? (screen.width() - window.width()) / 2 : 0;
    const int top = screen.height() > window.height() ? (screen.height() - window.height()) / 2 : 0;
    return QPoint(left, top);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowCaption);
    setWindowIcon(ProgramIcon());
    // Sizeable, with the system menu and the minimise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(12);
    setFont(f);
    setAutoFillBackground(true);
    resize(DesignClientWidth, DesignClientHeight);
    CreateControls();
    FDataFilePath = DecideDataFilePath();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TForm1::CommitData);
}

TForm1::~TForm1() {
    // The workers are children of the window: they must have finished before they go with it.
    StopCalculation();
}

const TGame& TForm1::Game() const {
    return *FGame;
}

void TForm1::CreateControls() {
    CreateToolBar();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(false);
    TPageControlStyle::Apply(PageControl1);
    CreateCalculatePage();
    CreateDataPage();
    CreateExclusionPage();
    CreateStatsPage();
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageChanged);
    CreateActions();
    setAcceptDrops(true);

    // Tab order: the game switch first, then the pages; on the calculation page check box,
    // start, clear, stop.
    setTabOrder(Loto6AndMiniChange, PageControl1);
    setTabOrder(PageControl1, UsedPastDataCheckBox);
    setTabOrder(UsedPastDataCheckBox, CalculateBitBtn);
    setTabOrder(CalculateBitBtn, ClearBitBtn);
    setTabOrder(ClearBitBtn, HaltBitBtn);
    setTabOrder(HaltBitBtn, RunCountSpinEdit);
    setTabOrder(RunCountSpinEdit, CalculateStringGrid);
}

void TForm1::CreateToolBar() {
    ToolBar1 = new QWidget(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    CloseSpeedButton =
        MakeSpeedButton(ToolBar1, QStringLiteral("CloseSpeedButton"),
                        QStringLiteral("コロビンが終わる"), QStringLiteral("close"), 0);
    CloseSpeedButton->setFocusPolicy(Qt::NoFocus);
    PrintSpeedButton = MakeSpeedButton(ToolBar1, QStringLiteral("PrintSpeedButton"),
                                       QStringLiteral("印刷"), QStringLiteral("print"), 23);
    Loto6AndMiniChange = new QPushButton(TGame::Loto6().Caption(), ToolBar1);
    Loto6AndMiniChange->setObjectName(QStringLiteral("Loto6AndMiniChange"));
    Loto6AndMiniChange->setToolTip(QStringLiteral("ロト６とミニロトを切り替える"));
    Loto6AndMiniChange->setGeometry(46, 2, 75, 22);
    QFont bold = font();
    bold.setBold(true);
    Loto6AndMiniChange->setFont(bold);
    SetCaptionColor(Loto6AndMiniChange, Qt::red);
    PressedByEnter(Loto6AndMiniChange);
    HelpSpeedButton = MakeSpeedButton(ToolBar1, QStringLiteral("HelpSpeedButton"),
                                      QStringLiteral("ヘルプ"), QStringLiteral("help"), 121);
    HelpSpeedButton->setFocusPolicy(Qt::NoFocus);
    PrintSpeedButton->setFocusPolicy(Qt::NoFocus);

    connect(CloseSpeedButton, &QToolButton::clicked, this, &TForm1::CloseSpeedButtonClick);
    connect(PrintSpeedButton, &QToolButton::clicked, this, &TForm1::PrintSpeedButtonClick);
    connect(Loto6AndMiniChange, &QPushButton::clicked, this, &TForm1::Loto6AndMiniChangeClick);
    connect(HelpSpeedButton, &QToolButton::clicked, this, &TForm1::HelpSpeedButtonClick);
}

void TForm1::CreateCalculatePage() {
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet1->installEventFilter(this);

    Panel1 = new QFrame(TabSheet1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    // The design's pale face, and the design's text on it (the check box, the run count's label)
    // on any desktop; the buttons and the spin box keep the desktop's look.
    QPalette info = Panel1->palette();
    info.setColor(QPalette::Window, DesignPanelFace());
    info.setColor(QPalette::WindowText, DesignText());
    Panel1->setPalette(info);

    UsedPastDataCheckBox = new QCheckBox(QStringLiteral("過去のデータを使う"), Panel1);
    UsedPastDataCheckBox->setObjectName(QStringLiteral("UsedPastDataCheckBox"));
    UsedPastDataCheckBox->setToolTip(QStringLiteral("保存してあるデータを参考にして計算する"));
    UsedPastDataCheckBox->setGeometry(16, 16, 129, 17);
    UsedPastDataCheckBox->setChecked(true);

    CalculateBitBtn = MakeBitBtn(Panel1, QStringLiteral("CalculateBitBtn"),
                                 QStringLiteral("計算開始"), QStringLiteral("計算をする"),
                                 QStringLiteral("calculate"), QRect(224, 8, 90, 25));
    HaltBitBtn =
        MakeBitBtn(Panel1, QStringLiteral("HaltBitBtn"), QStringLiteral("計算中止"),
                   QStringLiteral("計算を中止"), QStringLiteral("halt"), QRect(328, 8, 90, 25));
    SetCaptionColor(HaltBitBtn, Qt::red);
    HaltBitBtn->setEnabled(false);
    ClearBitBtn = MakeBitBtn(Panel1, QStringLiteral("ClearBitBtn"), QStringLiteral("クリアー"),
                             QStringLiteral("計算の結果を削除する"), QStringLiteral("clear"),
                             QRect(432, 8, 75, 25));

    // How many runs one click performs, in the gap between the check box and the start button.
    RunCountLabel = new QLabel(QStringLiteral("回数"), Panel1);
    RunCountLabel->setObjectName(QStringLiteral("RunCountLabel"));
    RunCountLabel->setGeometry(150, 12, 26, 17);
    RunCountSpinEdit = new QSpinBox(Panel1);
    RunCountSpinEdit->setObjectName(QStringLiteral("RunCountSpinEdit"));
    RunCountSpinEdit->setToolTip(QStringLiteral("一回の計算開始で計算する回数"));
    RunCountSpinEdit->setRange(1, TCalculate::MaxRunCount);
    RunCountSpinEdit->setValue(1);
    RunCountSpinEdit->setGeometry(176, 10, 44, 21);
    RunCountLabel->setBuddy(RunCountSpinEdit);

    FResultTable = new TResultTable(this);
    CalculateStringGrid = new TStringGrid(TabSheet1);
    CalculateStringGrid->setObjectName(QStringLiteral("CalculateStringGrid"));
    CalculateStringGrid->SetGridModel(FResultTable);
    // Whole rows are selected for copying; a run's new row does not change the selection.
    CalculateStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CalculateStringGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CalculateStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CalculateStringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ShowGridMenu(CalculateStringGrid, p); });

    CheckSummaryLabel = new QLabel(TabSheet1);
    CheckSummaryLabel->setObjectName(QStringLiteral("CheckSummaryLabel"));
    CheckSummaryLabel->setTextFormat(Qt::PlainText);
    CheckSummaryLabel->setContentsMargins(CheckSummaryIndent, 0, CheckSummaryIndent, 0);
    // The whole summary, on as many lines as the page's width needs.
    CheckSummaryLabel->setWordWrap(true);
    CheckSummaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CheckSummaryLabel->hide();
    connect(FResultTable, &TResultTable::CheckChanged, this, &TForm1::CheckChanged);

    connect(CalculateBitBtn, &QPushButton::clicked, this, &TForm1::CalculateBitBtnClick);
    connect(HaltBitBtn, &QPushButton::clicked, this, &TForm1::HaltBitBtnClick);
    connect(ClearBitBtn, &QPushButton::clicked, this, &TForm1::ClearBitBtnClick);
    connect(CalculateStringGrid, &TStringGrid::TopLeftChanged, this,
            [this] { StringGridTopLeftChanged(CalculateStringGrid); });

    PageControl1->addTab(TabSheet1, QStringLiteral("計算のページ"));
}

void TForm1::CreateDataPage() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet2->installEventFilter(this);

    FDataModel = new TDataGridModel(this);
    DataStringGrid = new TStringGrid(TabSheet2);
    DataStringGrid->setObjectName(QStringLiteral("DataStringGrid"));
    DataStringGrid->SetGridModel(FDataModel);
    DataStringGrid->SetEditable(true);
    DataStringGrid->SetCheckDuplicates(true);
    DataStringGrid->OnKeyPress = [this](QChar& key) { DataStringGridKeyPress(key); };
    DataStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DataStringGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { ShowGridMenu(DataStringGrid, p); });
    DataStringGrid->OnAcceptText = [this](const QString& text) {
        return IsEnterableNumber(text, Game());
    };
    connect(DataStringGrid, &TStringGrid::TopLeftChanged, this,
            [this] { StringGridTopLeftChanged(DataStringGrid); });

    PageControl1->addTab(TabSheet2, QStringLiteral("過去のデータのページ"));
}

void TForm1::CreateExclusionPage() {
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    for (int n = 1; n <= TGame::MaxNumber; ++n) {
        auto* b = new TAlternateBtn(TabSheet3);
        b->setObjectName(QStringLiteral("AlternateBtn%1").arg(n));
        b->Tag = n;
        b->setGeometry(8 + 88 * ((n - 1) % 6), 24 + 32 * ((n - 1) / 6), 75, 25);
        b->Alternate = true;
        b->SetFrameColor(FrameColorOf(n));
        b->SetFrameDraw(true);
        b->SetCaption(FullWidthDigits(n) + QStringLiteral("は出る"));
        b->OnTurnON = [this](TAlternateBtn* s) { AlternateBtnTurnON(s); };
        b->OnTurnOFF = [this](TAlternateBtn* s) { AlternateBtnTurnOFF(s); };
        b->OnSwitchChangeQuery = [this](TAlternateBtn* s, bool& canChange) {
            AlternateBtnSwitchChangeQuery(s, canChange);
        };
        FAlternateBtns << b;
    }
    PageControl1->addTab(TabSheet3, QStringLiteral("絶対でないと思える数字"));
}

void TForm1::CreateStatsPage() {
    TabSheet4 = new QWidget;
    TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
    StatsPage = new TStatsPage(TabSheet4);
    StatsPage->setObjectName(QStringLiteral("StatsPage"));
    PageControl1->addTab(TabSheet4, QStringLiteral("数字の統計"));
}

// The toolbar is docked at the top, the page control fills the rest; on the calculation page the
// panel is docked at the bottom and the result table fills what is left; the past-data table
// fills its page.
void TForm1::LayOutPages() {
    ToolBar1->setGeometry(0, 0, width(), ToolBarHeight);
    PageControl1->setGeometry(0, ToolBarHeight, width(), height() - ToolBarHeight);
    // Every page of the page control has the client rectangle of the one in front, also while it
    // is hidden, so that tables on hidden pages are laid out at their real size.
    const QRect page = PageControl1->currentWidget()->geometry();
    for (QWidget* p : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        if (p->geometry() != page)
            p->setGeometry(page);
    Panel1->setGeometry(0, page.height() - PanelHeight, page.width(), PanelHeight);
    // A prize check shows its summary below the result table, which gives it the room (also
    // while another page is in front).
    const int summary =
        FResultTable->HasCheck()
            ? std::max(CheckSummaryMinHeight,
                       CheckSummaryLabel->heightForWidth(page.width()) + CheckSummaryPadding)
            : 0;
    CalculateStringGrid->setGeometry(0, 0, page.width(), page.height() - PanelHeight - summary);
    CheckSummaryLabel->setGeometry(0, page.height() - PanelHeight - summary, page.width(), summary);
    if (FResultTable->HasCheck())
        FitResultGridToCheck();
    DataStringGrid->setGeometry(0, 0, page.width(), page.height());
    StatsPage->setGeometry(0, 0, page.width(), page.height());
}

// Every control follows the window as it is docked; the tables keep their column widths and row
// heights (they change only at a reset, a scroll or the showing of the past-data page).
void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutPages();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == TabSheet1 || watched == TabSheet2) && event->type() == QEvent::Resize)
        LayOutPages();
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!FCreated) {
        // The window's controls exist and are laid out at their real sizes: the start-up runs
        // before the window first appears.
        FCreated = true;
        LayOutPages();
        FormCreate();
        if (FStartup == TStartup::Complete)
            TabSheet1Show();
    }
}

void TForm1::FormCreate() {
    FStartup = TStartup::Running;
    FGame = &TGame::First();

    // Centre the window on the screen by its outer size, and again once the frame is known.
    TCentring::Centre(this, TPlatform::Instance().ScreenSize());

    FPreservateData = std::make_unique<TPreservateData>();
    LoadDataFile();
    // Asked to end while a box of the loading was open: the data file may not have been read,
    // so nothing goes further, and nothing is written.
    if (FEndRequested) {
        FStartup = TStartup::Abandoned;
        return;
    }

    PageControl1->setCurrentIndex(0);
    FActivePage = 0;
    InitCalculateGrid();
    InitDataGrid();
    UpdateStats();
    FStartup = TStartup::Complete;
}

bool TForm1::IsBoxOpen() const {
    return TDialogs::IsBoxOpen() || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget();
}

void TForm1::CloseOpenBoxes() {
    TDialogs::Instance().CloseOpenBoxes();
    while (QWidget* popup = QApplication::activePopupWidget())
        if (!popup->close())
            break;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (FClosed) {
        event->accept();
        return;
    }
    // A box is open, and the handler that opened it waits below this call for the answer: the
    // box is closed unanswered, the handler returns, and the close comes again once it has.
    if (IsBoxOpen()) {
        FEndRequested = true;
        CloseOpenBoxes();
        event->ignore();
        QTimer::singleShot(0, this, [this] {
            if (!FClosed)
                close();
        });
        return;
    }
    // Until the start-up is complete the data file may not have been read: nothing is written.
    if (FCreated && FStartup != TStartup::Complete) {
        FClosed = true;
        event->accept();
        return;
    }
    // The worker must be gone before the tables are stored and freed.
    StopCalculation();
    FClosing = true;
    const bool closes = !FCreated || FormClose();
    FClosing = false;
    if (closes) {
        FClosed = true;
        if (FHelpWindow)
            FHelpWindow->close();
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::RequestEnd() {
    if (FClosed)
        return;
    // The close is under way and waits for the player: it ends without waiting further (a close
    // asked for now would not even reach the window).
    if (FClosing) {
        FEndRequested = true;
        CloseOpenBoxes();
        return;
    }
    close();
}

void TForm1::PageChanged(int index) {
    const int old = FActivePage;
    FActivePage = index;
    if (old == 1 && index != 1)
        Guarded(this, [&] { TabSheet2Hide(); });
    switch (index) {
    case 0:
        Guarded(this, [&] { TabSheet1Show(); });
        break;
    case 1:
        Guarded(this, [&] { TabSheet2Show(); });
        break;
    case 2:
        Guarded(this, [&] { TabSheet3Show(); });
        break;
    case 3:
        Guarded(this, [&] { TabSheet4Show(); });
        break;
    }
    UpdateActions();
}

void TForm1::TabSheet1Show() {
    if (CalculateBitBtn->isEnabled())
        CalculateBitBtn->setFocus();
    PrintSpeedButton->setEnabled(true);
}

void TForm1::TabSheet2Show() {
    DataStringGrid->setFocus();
    PrintSpeedButton->setEnabled(true);
    FitDataColumnsOnShow(*DataStringGrid, Game());
}

void TForm1::TabSheet2Hide() {
    StoreDataGrid();
    AutoSave();
    ReloadDataGrid();
    UpdateStats();
}

// Rows below the stored draws are emptied before the table is rebuilt: a row left as it was
// would repeat a draw that has moved up, and be stored a second time.
void TForm1::ReloadDataGrid() {
    {
        TGridUpdate update(*DataStringGrid);
        for (int row = 1; row < DataStringGrid->RowCount(); ++row)
            for (int col = 1; col < LotoCols(); ++col)
                DataStringGrid->SetCells(col, row, QString());
    }
    LoadDataGrid();
}

void TForm1::TabSheet3Show() {
    PrintSpeedButton->setEnabled(false);
}

void TForm1::TabSheet4Show() {
    PrintSpeedButton->setEnabled(true);
}

void TForm1::CloseSpeedButtonClick() {
    close();
}

void TForm1::HelpSpeedButtonClick() {
    if (!FHelpWindow)
        FHelpWindow = new THelpWindow(this);
    FHelpWindow->ShowContents();
}

void TForm1::PrintSpeedButtonClick() {
    Guarded(this, [&] {
        const QDateTime now = QDateTime::currentDateTime();
        if (PageControl1->currentWidget() == TabSheet1)
            PrintTableOnDefaultPrinter(this, *CalculateStringGrid, TPrintKind::Results,
                                       PrintTitle(TPrintKind::Results, now));
        else if (PageControl1->currentWidget() == TabSheet2)
            PrintTableOnDefaultPrinter(this, *DataStringGrid, TPrintKind::PastData,
                                       PrintTitle(TPrintKind::PastData, now));
        else if (PageControl1->currentWidget() == TabSheet4)
            StatsPage->Print();
    });
}
