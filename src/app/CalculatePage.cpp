// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation page: starting, stopping, finishing and clearing a calculation, and the result
// table with a prize check shown in it.
#include "app/CalculatePage.h"

#include "HandOver.h"
#include "app/Buttons.h"
#include "app/PageContext.h"
#include "calc/CalculateUnit.h"
#include "calc/Combinations.h"
#include "calc/FilteredRemaining.h"
#include "calc/ResultTable.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"
#include "look/DesignColors.h"
#include "print/GridPrint.h"
#include "print/PrinterCanvas.h"
#include "results/CheckDisplay.h"
#include "results/ResultsText.h"
#include "shape/Shape.h"
#include "stats/ShapeFilterDialog.h"
#include "store/PreservateData.h"
#include "tables/GridLayout.h"
#include "tables/StringGrid.h"
#include "wheel/WheelRequest.h"
#include "wheelui/WheelDialog.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int PanelHeight = 44;
// The summary of a prize check: at least one line's height, and a little air around its lines.
constexpr int CheckSummaryMinHeight = 20;
constexpr int CheckSummaryPadding = 4;
constexpr int CheckSummaryIndent = 4;
// Room around the widest text of the 等級 column: the right-aligned text's margin and a little air.
constexpr int CheckColumnMargin = 12;
// The strip that tells of a filter in use.
constexpr int FilterNoticeHeight = 20;

} // namespace

TCalculatePage::TCalculatePage(TPageContext& context, QWidget* parent)
    : TPage(parent), FContext(context) {
    setObjectName(QStringLiteral("TabSheet1"));
    CreateControls();
}

TCalculatePage::~TCalculatePage() {
    StopCalculation();
}

void TCalculatePage::CreateControls() {
    Panel1 = new QFrame(this);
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
    CalculateStringGrid = new TStringGrid(this);
    CalculateStringGrid->setObjectName(QStringLiteral("CalculateStringGrid"));
    CalculateStringGrid->SetGridModel(FResultTable);
    // Whole rows are selected for copying; a run's new row does not change the selection.
    CalculateStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    CalculateStringGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    CalculateStringGrid->setContextMenuPolicy(Qt::CustomContextMenu);

    CheckSummaryLabel = new QLabel(this);
    CheckSummaryLabel->setObjectName(QStringLiteral("CheckSummaryLabel"));
    CheckSummaryLabel->setTextFormat(Qt::PlainText);
    CheckSummaryLabel->setContentsMargins(CheckSummaryIndent, 0, CheckSummaryIndent, 0);
    // The whole summary, on as many lines as the page's width needs.
    CheckSummaryLabel->setWordWrap(true);
    CheckSummaryLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CheckSummaryLabel->hide();
    connect(FResultTable, &TResultTable::CheckChanged, this, &TCalculatePage::CheckChanged);

    FilterNoticeLabel = new QLabel(this);
    FilterNoticeLabel->setObjectName(QStringLiteral("FilterNoticeLabel"));
    FilterNoticeLabel->setTextFormat(Qt::PlainText);
    FilterNoticeLabel->setContentsMargins(CheckSummaryIndent, 0, CheckSummaryIndent, 0);
    FilterNoticeLabel->setAutoFillBackground(true);
    QPalette notice = FilterNoticeLabel->palette();
    notice.setColor(QPalette::Window, DesignPanelFace());
    notice.setColor(QPalette::WindowText, Qt::darkRed);
    FilterNoticeLabel->setPalette(notice);
    FilterNoticeLabel->hide();

    connect(CalculateBitBtn, &QPushButton::clicked, this, &TCalculatePage::CalculateBitBtnClick);
    connect(HaltBitBtn, &QPushButton::clicked, this, &TCalculatePage::HaltBitBtnClick);
    connect(ClearBitBtn, &QPushButton::clicked, this, &TCalculatePage::ClearBitBtnClick);
    connect(CalculateStringGrid, &TStringGrid::TopLeftChanged, this,
            &TCalculatePage::StringGridTopLeftChanged);
}

QWidget* TCalculatePage::FirstInTabOrder() const {
    return UsedPastDataCheckBox;
}

// Check box, start, clear, stop (although stop stands between start and clear), then the run
// count and the table.
void TCalculatePage::ChainTabOrder() {
    setTabOrder(UsedPastDataCheckBox, CalculateBitBtn);
    setTabOrder(CalculateBitBtn, ClearBitBtn);
    setTabOrder(ClearBitBtn, HaltBitBtn);
    setTabOrder(HaltBitBtn, RunCountSpinEdit);
    setTabOrder(RunCountSpinEdit, CalculateStringGrid);
}

// The panel is docked at the bottom, the result table fills what is left; a prize check shows its
// summary below the result table, which gives it the room (also while another page is in front).
void TCalculatePage::LayOut() {
    const int w = width();
    const int h = height();
    Panel1->setGeometry(0, h - PanelHeight, w, PanelHeight);
    const int notice = FilterNoticeLabel->isHidden() ? 0 : FilterNoticeHeight;
    FilterNoticeLabel->setGeometry(0, h - PanelHeight - notice, w, notice);
    const int above = h - PanelHeight - notice;
    const int summary = FResultTable->HasCheck()
                            ? std::max(CheckSummaryMinHeight,
                                       CheckSummaryLabel->heightForWidth(w) + CheckSummaryPadding)
                            : 0;
    CalculateStringGrid->setGeometry(0, 0, w, above - summary);
    CheckSummaryLabel->setGeometry(0, above - summary, w, summary);
    if (FResultTable->HasCheck())
        FitResultGridToCheck();
}

// The controls follow the page as they are docked; the table keeps its column widths and row
// heights (they change only at a reset and a scroll).
void TCalculatePage::PageShow() {
    if (CalculateBitBtn->isEnabled())
        CalculateBitBtn->setFocus();
}

void TCalculatePage::PrintPage() {
    PrintTableOnDefaultPrinter(this, *CalculateStringGrid, TPrintKind::Results,
                               PrintTitle(TPrintKind::Results, QDateTime::currentDateTime()));
}

TPage::TExport TCalculatePage::Export() const {
    const TResultTable* table = FResultTable;
    return {QStringLiteral("計算結果を書き出す"),
            QStringLiteral("計算結果_") + FContext.Game().Name() + QStringLiteral(".csv"),
            [table] { return ResultCsv(*table); }};
}

QString TCalculatePage::CopyText() const {
    return ResultRowsText(*FResultTable, CalculateStringGrid->SelectedRows());
}

// --- Calculation control -------------------------------------------------------------------------

void TCalculatePage::InitCalculateGrid() {
    // A run in progress draws for a table that is no more: it ends at its next look at the stop
    // request, and the table drops what it still hands over.
    if (FCalculateThread)
        FCalculateThread->requestInterruption();
    FNextResultRow = 1;
    FResultTable->Reset(FContext.Game());
    FCalcRowHeight = LayoutCalculateGrid(*CalculateStringGrid, FContext.Game());
}

void TCalculatePage::CalculateBitBtnClick() {
    if (IsCalculating())
        return;
    // A worker that has delivered its end may still be returning from its run: let it go first,
    // so that at most one worker thread exists.
    WaitForWorkers();
    const TGame& game = FContext.Game();
    const TCandidates candidates = FContext.Candidates();
    const qint64 possible = PossibleCombinations(candidates.Count(), game.LotoCols());
    if (possible < FNextResultRow) {
        TDialogs::Instance().Beep();
        TDialogs::Instance().ShowMessage(
            this, QStringLiteral("出現する組合せ、すべてがすでに表示されています。"));
        return;
    }
    const TShapeFilter filter = Filter();
    qint64 left = possible - (FNextResultRow - 1);
    if (filter.IsActive()) {
        left = FilteredCombinationsLeft(candidates);
        if (left <= 0) {
            TDialogs::Instance().Beep();
            TDialogs::Instance().ShowMessage(
                this,
                QStringLiteral("絞り込みの条件に合う組合せ、すべてがすでに表示されています。"));
            return;
        }
    }
    CalculateBitBtn->setEnabled(false);
    ClearBitBtn->setEnabled(false);
    HaltBitBtn->setEnabled(true);
    // A new run makes a prize check out of date.
    FResultTable->RemoveCheck();

    auto* worker = new TCalculate(FContext.PastRows(), candidates, game, *FResultTable,
                                  UsedPastDataCheckBox->isChecked(), FNextResultRow, this);
    // Several runs a click, never more than the combinations not listed yet (that pass the
    // filter).
    worker->SetRunCount(RunCountSpinEdit->value(), left);
    if (filter.IsActive())
        worker->SetFilter(filter);
    FCalculateThread = worker;
    SetRunning(true);
    // Posted like the run's rows and counts, to the table that takes them, so the end arrives
    // after them; the worker never waits for it. An end that arrives after a close has ended the
    // run's part in the window is dropped.
    connect(
        worker, &TCalculate::Terminated, FResultTable,
        [this, worker] {
            if (FCalculateThread == worker)
                OnCalculateTerminate();
        },
        Qt::QueuedConnection);
    worker->SetFreeOnTerminate(true);
    worker->start();
}

void TCalculatePage::HaltBitBtnClick() {
    if (FCalculateThread)
        FCalculateThread->requestInterruption();
}

void TCalculatePage::OnCalculateTerminate() {
    const bool ranOut = FCalculateThread && FCalculateThread->RanOutOfCombinations();
    const int listed = FCalculateThread ? FCalculateThread->ListedCount() : 0;
    FCalculateThread = nullptr;
    CalculateBitBtn->setEnabled(true);
    ClearBitBtn->setEnabled(true);
    HaltBitBtn->setEnabled(false);
    SetRunning(false);
    // One row for each run that listed a combination (one at most for a single run).
    while (!FResultTable->Cell(1, FNextResultRow).isEmpty())
        ++FNextResultRow;
    if (isVisible() && CalculateBitBtn->isVisible())
        CalculateBitBtn->setFocus();
    // The box follows once this handler has returned: nothing of the run waits for it.
    if (ranOut) {
        QTimer::singleShot(0, this, [this, listed] {
            if (FContext.EndRequested() || !window()->isVisible())
                return;
            TDialogs::Instance().ShowMessage(
                this,
                QStringLiteral("出現する組合せが残り %1 通りだったので、%1 回だけ計算しました。"
                               "\nこれで、出現する組合せがすべて表示されています。")
                    .arg(listed));
        });
    }
}

void TCalculatePage::ClearBitBtnClick() {
    InitCalculateGrid();
}

// For the length of a run the player cannot change the candidates, the game or the past-data
// table: the run would not see it, and its results would not fit what the window shows.
void TCalculatePage::SetRunning(bool running) {
    RunCountSpinEdit->setEnabled(!running);
    FContext.RunningChanged(running);
}

void TCalculatePage::StopCalculation() {
    if (FCalculateThread)
        FCalculateThread->requestInterruption();
    WaitForWorkers();
}

void TCalculatePage::WaitForWorkers() {
    for (TCalculate* worker : findChildren<TCalculate*>(QString(), Qt::FindDirectChildrenOnly)) {
        worker->wait();
        AcquireHandOver(worker);
    }
}

// --- The table's columns and a prize check -------------------------------------------------------

void TCalculatePage::StringGridTopLeftChanged() {
    if (FResultTable->HasCheck())
        FitResultGridToCheck();
    else
        CalculateGridTopLeftChanged(*CalculateStringGrid, FContext.Game());
}

void TCalculatePage::ShowDrawCheck(const TWinningDraw& draw) {
    ::ShowDrawCheck(*FResultTable, FContext.Game(), draw);
}

void TCalculatePage::ShowHistoryCheck() {
    ::ShowHistoryCheck(*FResultTable, FContext.Game(), FContext.PastRows(),
                       FContext.PastRowsInTable());
}

void TCalculatePage::CheckChanged() {
    TStringGrid& grid = *CalculateStringGrid;
    if (FResultTable->HasCheck() && FUncheckedColWidths.isEmpty()) {
        for (int col = 0; col < FResultTable->CountCol() + 1; ++col)
            FUncheckedColWidths << grid.ColWidths(col);
        for (int row = 0; row < grid.RowCount(); ++row)
            FUncheckedRowHeights << grid.RowHeights(row);
    }
    CheckSummaryLabel->setText(FResultTable->CheckSummary());
    CheckSummaryLabel->setVisible(FResultTable->HasCheck());
    LayOut();
    if (!FResultTable->HasCheck() && !FUncheckedColWidths.isEmpty()) {
        TGridUpdate update(grid);
        for (int col = 0; col < FUncheckedColWidths.size() && col < grid.ColCount(); ++col)
            grid.SetColWidths(col, FUncheckedColWidths[col]);
        for (int row = 0; row < FUncheckedRowHeights.size() && row < grid.RowCount(); ++row)
            grid.SetRowHeights(row, FUncheckedRowHeights[row]);
        FUncheckedColWidths.clear();
        FUncheckedRowHeights.clear();
    }
}

void TCalculatePage::FitResultGridToCheck() {
    TStringGrid& grid = *CalculateStringGrid;
    // The rows of a table that fits its height without the summary fit the smaller one too.
    if (grid.RowCount() <= CalculateGridRowCount && !FUncheckedRowHeights.isEmpty()) {
        int needed = 0;
        for (int row = 0; row < grid.RowCount(); ++row)
            needed += FUncheckedRowHeights.value(row, FUncheckedRowHeights.value(1)) + 1;
        const TSplit heights = RowHeightsFor(grid.ClientHeight(), grid.RowCount());
        TGridUpdate update(grid);
        for (int row = 0; row < grid.RowCount(); ++row) {
            const int unchecked = FUncheckedRowHeights.value(row, FUncheckedRowHeights.value(1));
            const int fitted = row == 0 ? heights.First : heights.Size;
            grid.SetRowHeights(row, needed > grid.ClientHeight() + 1 ? fitted : unchecked);
        }
    }
    // The 等級 column as wide as its widest text; the other columns share the rest.
    const QFontMetrics metrics(grid.font());
    const int gradeCol = FResultTable->CountCol() + 1;
    int gradeWidth = 0;
    for (int row = 0; row < grid.RowCount(); ++row)
        gradeWidth = std::max(gradeWidth, metrics.horizontalAdvance(grid.Cells(gradeCol, row)));
    gradeWidth += CheckColumnMargin;
    const TSplit widths = SplitExtent(grid.ClientWidth() - grid.ColCount() - gradeWidth, gradeCol);
    TGridUpdate update(grid);
    for (int col = 0; col < gradeCol; ++col)
        grid.SetColWidths(col, col == 0 ? widths.First : widths.Size);
    grid.SetColWidths(gradeCol, gradeWidth);
}

// --- The filter of the runs and the wheel --------------------------------------------------------

TShapeFilter TCalculatePage::Filter() const {
    return FFilters.value(&FContext.Game());
}

void TCalculatePage::SetFilter(const TShapeFilter& filter) {
    if (filter.IsActive())
        FFilters.insert(&FContext.Game(), filter);
    else
        FFilters.remove(&FContext.Game());
    ShowFilterNotice();
}

void TCalculatePage::GameChanged() {
    ShowFilterNotice();
}

void TCalculatePage::ShowFilterNotice() {
    const TShapeFilter filter = Filter();
    const bool shown = filter.IsActive();
    if (shown)
        FilterNoticeLabel->setText(QStringLiteral("絞り込み中：") + filter.Text() +
                                   QStringLiteral("（条件に合う組合せだけを表示します）"));
    if (shown != !FilterNoticeLabel->isHidden()) {
        FilterNoticeLabel->setVisible(shown);
        LayOut();
        // The table's rows share its new height as at a reset, so that the rows of a fresh table
        // still fit without a scroll bar over the count column.
        if (!FResultTable->HasCheck()) {
            FCalcRowHeight = LayoutCalculateGrid(*CalculateStringGrid, FContext.Game());
            CalculateStringGrid->SetRowHeightsFrom(CalculateGridRowCount, FCalcRowHeight);
        }
    }
}

qint64 TCalculatePage::FilteredCombinationsLeft(const TCandidates& candidates) {
    const TGame& game = FContext.Game();
    const quint64 previous = NewestDrawMask(FContext.PastRows());
    const quint64 mask = candidates.CandidateMask();
    if (!FShapeTable.IsFor(game.Count(), game.Highest(), mask, previous))
        FShapeTable = TShapeTable::Count(game.Count(), game.Highest(), mask, previous);
    return FilteredRemaining(FShapeTable, Filter(), FResultTable->Index());
}

void TCalculatePage::EditFilter() {
    if (IsCalculating())
        return;
    const TGame& game = FContext.Game();
    auto* dialog =
        new TShapeFilterDialog(game.Count(), game.Highest(), FContext.Candidates().CandidateMask(),
                               NewestDrawMask(FContext.PastRows()), Filter(), this);
    dialog->setObjectName(QStringLiteral("ShapeFilterDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const TGame* shownGame = &game;
    connect(dialog, &QDialog::accepted, this, [this, dialog, shownGame] {
        // The game may have changed while the dialog was open: the filter was made for its own.
        if (shownGame != &FContext.Game() || IsCalculating())
            return;
        SetFilter(dialog->Filter());
        if (dialog->Table().IsComplete())
            FShapeTable = dialog->Table();
    });
    dialog->open();
}

void TCalculatePage::OpenWheel(const QVector<int>& chosen) {
    const TGame& game = FContext.Game();
    QVector<int> numbers = chosen;
    const TCandidates candidates = FContext.Candidates();
    if (numbers.isEmpty() && candidates.Count() <= WheelMaxNumbers &&
        candidates.Count() > game.Count()) {
        for (int n = 1; n <= game.Highest(); ++n)
            if (candidates.IsCandidate(n))
                numbers << n;
    }
    auto* dialog = new TWheelDialog(game, FContext.DataFilePath(), numbers, this);
    dialog->setObjectName(QStringLiteral("WheelDialog"));
    dialog->SetPastDraws(FContext.PastRows(), FContext.PastRowsInTable());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
