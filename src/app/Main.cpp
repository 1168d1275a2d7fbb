// SPDX-License-Identifier: GPL-3.0-or-later
// The window: its toolbar, its pages, the start-up and the close.
#include "app/Main.h"

#include "app/Buttons.h"
#include "app/CalculatePage.h"
#include "app/Centring.h"
#include "app/ExclusionPage.h"
#include "app/HelpWindow.h"
#include "app/PastDataPage.h"
#include "app/Platform.h"
#include "calc/CalculateUnit.h"
#include "calc/ResultTable.h"
#include "controls/AlternateBtn.h"
#include "controls/DeferredPage.h"
#include "controls/GameSwitchButton.h"
#include "controls/Glyphs.h"
#include "controls/PageControlStyle.h"
#include "dialogs/Dialogs.h"
#include "files/RegularFile.h"
#include "stats/StatsPage.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreReadAhead.h"
#include "tables/StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The window's client area at design.
constexpr int DesignClientWidth = 536;
constexpr int DesignClientHeight = 348;
constexpr int ToolBarHeight = 29;

const QString WindowCaption =
    QStringLiteral("コロビン（　ロト６とミニロトの出そうな数字を占うぞ！　）");

} // namespace

QPoint CentredOrigin(const QSize& screen, const QSize& window) {
    const int left = screen.width() > window.width() ? (screen.width() - window.width()) / 2 : 0;
    const int top = screen.height() > window.height() ? (screen.height() - window.height()) / 2 : 0;
    return QPoint(left, top);
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // The data file's lock is taken first: once it is held, the file is read on a thread of its
    // own while the window is built. The questions about a lock held elsewhere wait for
    // AcquireDataFile().
    FDataFilePath = DecideDataFilePath();
    FDataFileLock = new TDataFileLock(FDataFilePath, this);
    FFirstLock = FDataFileLock->Lock();
    if (FFirstLock == TDataFileLock::TOutcome::Locked &&
        KindOfFile(FDataFilePath) == TFileKind::Regular && SavingLeftovers(FDataFilePath).isEmpty())
        FReadAhead = std::make_unique<TStoreReadAhead>(FDataFilePath);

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
    CreateToolBar();
    CreatePages();
    CreateActions();
    setAcceptDrops(true);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TForm1::CommitData);
}

TForm1::~TForm1() {
    // The workers are children of the pages: they must have finished before they go with them.
    FCalculatePage->StopCalculation();
    if (auto* stats = static_cast<TStatsPage*>(FStatsPage->PageIfMade()))
        stats->StopLookBack();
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
    PrintSpeedButton->setFocusPolicy(Qt::NoFocus);
    Loto6AndMiniChange = new TGameSwitchButton(TGame::First().Caption(), ToolBar1);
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

    connect(CloseSpeedButton, &QToolButton::clicked, this, &TForm1::CloseSpeedButtonClick);
    connect(PrintSpeedButton, &QToolButton::clicked, this, &TForm1::PrintSpeedButtonClick);
    connect(Loto6AndMiniChange, &QPushButton::clicked, this, &TForm1::Loto6AndMiniChangeClick);
    connect(HelpSpeedButton, &QToolButton::clicked, this, &TForm1::HelpSpeedButtonClick);
    CreateGameMenu();
}

// The pages, in the page control's order: one line a page.
void TForm1::CreatePages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(false);
    TPageControlStyle::Apply(PageControl1);
    FCalculatePage = new TCalculatePage(*this);
    FPastDataPage = new TPastDataPage(*this);
    FExclusionPage = new TExclusionPage(*this);
    // The statistics page is made when it is first shown.
    FStatsPage = new TDeferredPage([] { return new TStatsPage; });
    const struct {
        TPage* Page;
        QString Caption;
    } pages[] = {
        {FCalculatePage, QStringLiteral("計算のページ")},
        {FPastDataPage, QStringLiteral("過去のデータのページ")},
        {FExclusionPage, QStringLiteral("絶対でないと思える数字")},
        {FStatsPage, QStringLiteral("数字の統計")},
    };
    for (const auto& p : pages) {
        PageControl1->addTab(p.Page, p.Caption);
        FPages << p.Page;
    }
    FActivePage = FCalculatePage;
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageChanged);
    for (TStringGrid* grid : {FCalculatePage->Grid(), FPastDataPage->Grid()})
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this, grid](const QPoint& p) { ShowGridMenu(grid, p); });

    // Tab order: the game switch first, then the pages; on the calculation page check box,
    // start, clear, stop.
    setTabOrder(Loto6AndMiniChange, PageControl1);
    setTabOrder(PageControl1, FCalculatePage->FirstInTabOrder());
    FCalculatePage->ChainTabOrder();
}

// The toolbar is docked at the top, the page control fills the rest; each page lays out its own
// controls. Every page of the page control has the client rectangle of the one in front, also
// while it is hidden, so that tables on hidden pages are laid out at their real size.
void TForm1::LayOutPages() {
    ToolBar1->setGeometry(0, 0, width(), ToolBarHeight);
    PageControl1->setGeometry(0, ToolBarHeight, width(), height() - ToolBarHeight);
    const QRect page = PageControl1->currentWidget()->geometry();
    for (TPage* p : FPages) {
        if (p->geometry() != page) {
            p->setGeometry(page);
            p->LayOut();
        }
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutPages();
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
            PageChanged(PageControl1->currentIndex());
    }
}

void TForm1::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The first paint of the window is on its way to the screen: the past-data table's draws
    // follow, behind what waits in the event loop already.
    if (!FFirstPainted && FStartup == TStartup::Complete) {
        FFirstPainted = true;
        QTimer::singleShot(0, this, [this] { FPastDataPage->ShowPendingDraws(); });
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

    PageControl1->setCurrentWidget(FCalculatePage);
    FActivePage = FCalculatePage;
    FCalculatePage->InitCalculateGrid();
    // The past-data page is not in front: its draws come into its table once the window has
    // first been painted (paintEvent()), or as soon as anything uses the page.
    FPastDataPage->InitDataGridPending();
    FStartup = TStartup::Complete;
    PastDataChanged();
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
    FCalculatePage->StopCalculation();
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

// --- Pages ---------------------------------------------------------------------------------------

TPage* TForm1::CurrentPage() const {
    return qobject_cast<TPage*>(PageControl1->currentWidget());
}

void TForm1::PageChanged(int) {
    TPage* old = FActivePage;
    TPage* page = CurrentPage();
    FActivePage = page;
    if (old && old != page)
        Guarded(this, [&] { old->PageHide(); });
    if (page == FStatsPage)
        UpdateStats();
    if (page) {
        Guarded(this, [&] { page->PageShow(); });
        PrintSpeedButton->setEnabled(page->CanPrint());
    }
    UpdateActions();
}

TResultTable* TForm1::ResultTable() const {
    return FCalculatePage->ResultTable();
}

int TForm1::NextResultRow() const {
    return FCalculatePage->NextResultRow();
}

TCalculate* TForm1::CalculateThread() const {
    return FCalculatePage->CalculateThread();
}

bool TForm1::IsCalculating() const {
    return FCalculatePage->IsCalculating();
}

const QList<TAlternateBtn*>& TForm1::AlternateButtons() const {
    return FExclusionPage->AlternateButtons();
}

// --- What the pages need of each other -----------------------------------------------------------

TCandidates TForm1::Candidates() const {
    return FExclusionPage->Candidates();
}

TPastRows TForm1::PastRows() const {
    TPastRows rows;
    if (!FPreservateData)
        return rows;
    const TGame& game = Game();
    const int count = FPreservateData->Count(game);
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint32* draw = FPreservateData->Draw(game, i);
        rows.append(QVector<int>(draw, draw + game.Count()));
    }
    return rows;
}

QVector<int> TForm1::PastRowsInTable() const {
    return FPastDataPage->StoredRows();
}

bool TForm1::ResultsListed() const {
    return FCalculatePage->NextResultRow() > 1;
}

void TForm1::ClearResults() {
    FCalculatePage->InitCalculateGrid();
}

// For the length of a run the player cannot change the candidates, the game or the past-data
// table: the run would not see it, and its results would not fit what the window shows.
void TForm1::RunningChanged(bool running) {
    Loto6AndMiniChange->setEnabled(!running);
    for (QAction* action : std::as_const(FGameActions))
        action->setEnabled(!running);
    FExclusionPage->SetButtonsEnabled(!running);
    FPastDataPage->SetEditable(!running);
    UpdateActions();
}

// Hands the statistics page the current game, candidates and past draws.
// The statistics follow the past draws, the game and the candidates; a page behind others is
// brought up to date when it comes to the front, so that a start or an import with many draws
// does not compute figures nobody looks at.
void TForm1::PastDataChanged() {
    if (!FStatsPage || FStartup != TStartup::Complete)
        return;
    FStatsOutOfDate = true;
    if (CurrentPage() == FStatsPage)
        UpdateStats();
}

TStatsPage* TForm1::Stats() const {
    return static_cast<TStatsPage*>(FStatsPage->Page());
}

void TForm1::UpdateStats() {
    if (!FStatsOutOfDate)
        return;
    FStatsOutOfDate = false;
    Stats()->SetData(Game(), Candidates(), PastRows());
}

// --- Toolbar -------------------------------------------------------------------------------------

void TForm1::CloseSpeedButtonClick() {
    close();
}

void TForm1::HelpSpeedButtonClick() {
    if (!FHelpWindow)
        FHelpWindow = new THelpWindow(this);
    FHelpWindow->ShowContents();
}

void TForm1::PrintSpeedButtonClick() {
    TPage* page = CurrentPage();
    if (page && page->CanPrint())
        Guarded(this, [&] { page->PrintPage(); });
}
