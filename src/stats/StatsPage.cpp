// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/StatsPage.h"

#include "HandOver.h"
#include "game/Game.h"
#include "print/GridPrint.h"
#include "print/PrinterCanvas.h"
#include "stats/LookBackChart.h"
#include "stats/LookBackThread.h"
#include "stats/ShapePrint.h"
#include "stats/ShapeSection.h"
#include "stats/StatsChart.h"
#include "stats/StatsGridModel.h"
#include "tables/StringGrid.h"
#include "tables/StringGridAccess.h"

#include <QDateTime>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Space around a cell's text, left and right together.
constexpr int CellPadding = 14;

// The label wraps its text and lets the player select it with the mouse but not edit it; the
// parent owns it.
QLabel* MakeWrappingLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The page's table as the print layout reads it. The layout gives every column from 1 on the
// width of column 1, so column 1 reports the widest of them and every heading fits its box. It
// centres a heading in a box of that width ending at the column's right edge, which would put the
// heading of the narrow number column beside the table: that heading is left empty, as in the
// other printed tables, whose column 0 holds row numbers just as this one holds the numbers.
class TUniformColumns final : public TGridReader {
public:
    // Scans columns 1 to ColCount()-1 for the widest. For widths 40, 60 and 55 every one of them
    // reports 60; a grid of column 0 alone leaves FWidth at 0.
    explicit TUniformColumns(const TGridReader& grid) : FGrid(grid) {
        for (int col = 1; col < grid.ColCount(); ++col)
            FWidth = std::max(FWidth, grid.ColWidths(col));
    }

    int RowCount() const override { return FGrid.RowCount(); }
    int ColCount() const override { return FGrid.ColCount(); }
    QString Cells(int col, int row) const override {
        // Only the heading cell of column 0 is blanked; the numbers below it and all other
        // headings pass through.
        return col == 0 && row == 0 ? QString() : FGrid.Cells(col, row);
    }
    int ColWidths(int col) const override { return col == 0 ? FGrid.ColWidths(0) : FWidth; }
    int PixelsPerInchX() const override { return FGrid.PixelsPerInchX(); }
    int PixelsPerInchY() const override { return FGrid.PixelsPerInchY(); }

private:
    // A reference, not a copy: the grid must outlive this reader, as StatsStringGrid does during
    // Print.
    const TGridReader& FGrid;
    int FWidth = 0;
};

} // namespace

// CreateControls must come first, since ShowLookBackResult works on its widgets. With no game yet,
// both look back buttons end up disabled.
TStatsPage::TStatsPage(QWidget* parent) : TPage(parent) {
    setObjectName(QStringLiteral("StatsPage"));
    CreateControls();
    ShowLookBackResult();
}

// The threads are children of the page, and a QThread must not be destroyed while it runs, so they
// are waited for before the children are deleted.
TStatsPage::~TStatsPage() {
    StopLookBack();
}

void TStatsPage::CreateControls() {
    FModel = new TStatsGridModel(this);

    StatsScrollArea = new QScrollArea(this);
    StatsScrollArea->setObjectName(QStringLiteral("StatsScrollArea"));
    // The content widget follows the scroll area's width, so FitTable's spare width is the page's
    // own width.
    StatsScrollArea->setWidgetResizable(true);
    StatsScrollArea->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(6, 6, 6, 6);

    StatsChart = new TStatsChart(content);
    StatsChart->setObjectName(QStringLiteral("StatsChart"));
    column->addWidget(StatsChart);

    auto* lookBackBox = new QGroupBox(QStringLiteral("振り返り（過去の抽せんで試すと）"), content);
    lookBackBox->setObjectName(QStringLiteral("LookBackGroupBox"));
    auto* lookBack = new QVBoxLayout(lookBackBox);
    auto* controls = new QHBoxLayout;
    LookBackProgressBar = new QProgressBar(lookBackBox);
    LookBackProgressBar->setObjectName(QStringLiteral("LookBackProgressBar"));
    LookBackProgressBar->setFormat(QStringLiteral("%v / %m 回"));
    // A range of 0 to 1 shows an empty bar; a range of 0 to 0 would show Qt's busy indicator
    // instead.
    LookBackProgressBar->setRange(0, 1);
    LookBackProgressBar->setValue(0);
    LookBackHaltBitBtn = new QPushButton(QStringLiteral("中止"), lookBackBox);
    LookBackHaltBitBtn->setObjectName(QStringLiteral("LookBackHaltBitBtn"));
    LookBackHaltBitBtn->setToolTip(QStringLiteral("振り返りを中止する"));
    // Halt stays disabled until a run starts; ShowLookBackResult keeps the two buttons in turn
    // from then on.
    LookBackHaltBitBtn->setEnabled(false);
    LookBackStartBitBtn = new QPushButton(QStringLiteral("振り返る"), lookBackBox);
    LookBackStartBitBtn->setObjectName(QStringLiteral("LookBackStartBitBtn"));
    LookBackStartBitBtn->setToolTip(QStringLiteral("過去の抽せんで振り返りをやり直す"));
    // Stretch 1 gives the bar all the width the two buttons leave.
    controls->addWidget(LookBackProgressBar, 1);
    controls->addWidget(LookBackHaltBitBtn);
    controls->addWidget(LookBackStartBitBtn);
    lookBack->addLayout(controls);
    LookBackAveragesLabel = MakeWrappingLabel(lookBackBox, QStringLiteral("LookBackAveragesLabel"));
    LookBackVerdictLabel = MakeWrappingLabel(lookBackBox, QStringLiteral("LookBackVerdictLabel"));
    lookBack->addWidget(LookBackAveragesLabel);
    lookBack->addWidget(LookBackVerdictLabel);
    LookBackChart = new TLookBackChart(lookBackBox);
    LookBackChart->setObjectName(QStringLiteral("LookBackChart"));
    lookBack->addWidget(LookBackChart);
    column->addWidget(lookBackBox);

    // The whole table, every row shown: the page scrolls, not the table.
    StatsStringGrid = new TStringGrid(content);
    StatsStringGrid->setObjectName(QStringLiteral("StatsStringGrid"));
    StatsStringGrid->SetGridModel(FModel);
    // Rows (numbers) are selected whole, several at once: the wheel takes the numbers selected.
    StatsStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StatsStringGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter sees the grid's resize events, so the columns are fitted again to each new width.
    StatsStringGrid->installEventFilter(this);
    column->addWidget(StatsStringGrid);

    ShapeSection = new TShapeSection(content);
    column->addWidget(ShapeSection);
    // When the page is taller than its sections, the stretch keeps them at the top.
    column->addStretch(1);

    StatsScrollArea->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(StatsScrollArea);

    connect(LookBackHaltBitBtn, &QPushButton::clicked, this, &TStatsPage::HaltLookBack);
    connect(LookBackStartBitBtn, &QPushButton::clicked, this, &TStatsPage::StartLookBack);
}

// The game is compared by address, and the draws count as unchanged only for the same game. The
// figures are recomputed on every call, since the candidates may have changed.
void TStatsPage::SetData(const TGame& game, const TCandidates& candidates,
                         const TPastRows& pastRows) {
    const bool sameGame = FGame == &game;
    const bool sameDraws = sameGame && FPastRows == pastRows;
    FModel->SetFigures(ComputeStatsFigures(game, candidates, pastRows));
    StatsChart->SetFigures(FModel->Figures());
    if (!sameGame)
        FitTable();
    // The shape section and the look back depend on the game and the draws alone, so a change of
    // candidates stops here.
    if (sameDraws)
        return;
    ShapeSection->SetData(game.Count(), game.Highest(), pastRows);

    // The look back of other draws no longer applies.
    FGame = &game;
    FPastRows = pastRows;
    // The old run is asked to stop but not waited for. Raising the generation drops whatever it
    // still sends, and Pending lets showEvent start the new run if the page is hidden now.
    if (FLookBackThread)
        FLookBackThread->requestInterruption();
    FLookBackThread = nullptr;
    ++FLookBackGeneration;
    FLookBackResult = TLookBackResult();
    FLookBackPending = true;
    LookBackProgressBar->setValue(0);
    if (isVisible())
        StartLookBack();
    else
        ShowLookBackResult();
}

const TStatsFigures& TStatsPage::Figures() const {
    return FModel->Figures();
}

QVector<int> TStatsPage::SelectedNumbers() const {
    QVector<int> numbers;
    if (!StatsStringGrid->selectionModel() || !StatsStringGrid->selectionModel()->hasSelection())
        return numbers;
    // Row 0 holds the headings, whose column 0 text does not convert to a number, so it is skipped
    // by the ok check.
    for (int row : StatsStringGrid->SelectedRows()) {
        bool ok = false;
        const int number = Table().Cells(0, row).toInt(&ok);
        if (ok && number > 0)
            numbers << number;
    }
    return numbers;
}

const TGridReader& TStatsPage::Table() const {
    return *StatsStringGrid;
}

// The QPointer turns null when the thread is deleted; HaltLookBack and LookBackDone also clear it
// by hand.
bool TStatsPage::IsLookingBack() const {
    return !FLookBackThread.isNull();
}

const QVector<TShapeFigures>& TStatsPage::ShapeFigures() const {
    return ShapeSection->Figures();
}

// The lambda builds the CSV only when called. With no game the name is empty and the file name
// becomes 「数字の統計_.csv」.
TPage::TExport TStatsPage::Export() const {
    const TStatsPage* page = this;
    const QString name = FGame ? FGame->Name() : QString();
    return {QStringLiteral("数字の統計を書き出す"),
            QStringLiteral("数字の統計_") + name + QStringLiteral(".csv"),
            [page] { return page->ExportCsv(); }};
}

QByteArray TStatsPage::ExportCsv() const {
    return StatsAndShapesCsv(FModel->Figures(), ShapeSection->Figures());
}

void TStatsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A run held back by SetData while the page was hidden starts on the first showing.
    if (FLookBackPending && FGame)
        StartLookBack();
}

// Each run captures its own generation. If run 3 is halted, the generation becomes 4; a Progress
// from run 3 that arrives later compares 3 with 4 and is dropped.
void TStatsPage::StartLookBack() {
    if (!FGame)
        return;
    FLookBackPending = false;
    if (FLookBackThread)
        FLookBackThread->requestInterruption();
    const quint64 generation = ++FLookBackGeneration;
    FLookBackResult = TLookBackResult();

    // The page is the parent, so StopLookBack finds this thread with findChildren even after
    // FLookBackThread has let go of it.
    auto* thread = new TLookBackThread(FPastRows, *FGame, this);
    connect(thread, &TLookBackThread::Progress, this, [this, generation](int done, int total) {
        if (generation == FLookBackGeneration)
            LookBackProgress(done, total);
    });
    // Done and finished are queued from the run's thread: the result was made before Done was
    // emitted, and the run is over when finished arrives.
    connect(thread, &TLookBackThread::Done, this,
            [this, generation, thread](const TLookBackResult& result) {
                AcquireHandOver(thread);
                if (generation == FLookBackGeneration)
                    LookBackDone(result);
            });
    // The thread itself is the context, not the page, so every run, halted or current, deletes
    // itself once it has finished.
    connect(thread, &QThread::finished, thread, [thread] {
        AcquireHandOver(thread);
        thread->deleteLater();
    });
    FLookBackThread = thread;

    // With no past draws the range is 0 to 1, not 0 to 0, which would show the busy indicator.
    LookBackProgressBar->setRange(0, std::max(1, int(FPastRows.size())));
    LookBackProgressBar->setValue(0);
    // FLookBackThread is already set, so the buttons change over to the running state before the
    // thread starts.
    ShowLookBackResult();
    thread->start(QThread::LowPriority);
}

void TStatsPage::HaltLookBack() {
    if (!FLookBackThread)
        return;
    // The thread is not waited for here; it ends on its own, and its finished signal deletes it.
    FLookBackThread->requestInterruption();
    FLookBackThread = nullptr;
    // Whatever the halted run still sends is dropped.
    ++FLookBackGeneration;
    ShowLookBackResult();
    // This text must come after ShowLookBackResult, which empties the verdict label when no run is
    // going.
    LookBackVerdictLabel->setText(
        QStringLiteral("振り返りを中止しました。「振り返る」ボタンで始め直せます。"));
}

void TStatsPage::StopLookBack() {
    HaltLookBack();
    // Halted threads that are still alive are children too. Each is stopped and waited for, so
    // none is left running when the page goes.
    for (TLookBackThread* thread : findChildren<TLookBackThread*>()) {
        thread->requestInterruption();
        thread->wait();
        AcquireHandOver(thread);
    }
}

void TStatsPage::LookBackProgress(int done, int total) {
    // A total of 0 still gives the range 0 to 1.
    LookBackProgressBar->setRange(0, std::max(1, total));
    LookBackProgressBar->setValue(done);
}

void TStatsPage::LookBackDone(const TLookBackResult& result) {
    // The pointer is cleared first, so that ShowLookBackResult sees the page as no longer running.
    FLookBackThread = nullptr;
    FLookBackResult = result;
    LookBackProgressBar->setRange(0, std::max(1, result.DrawCount()));
    LookBackProgressBar->setValue(result.DrawCount());
    ShowLookBackResult();
    emit LookBackFinished();
}

void TStatsPage::ShowLookBackResult() {
    const bool running = IsLookingBack();
    // After a halt the bar keeps its value but hides the count.
    LookBackProgressBar->setTextVisible(running || FLookBackResult.Complete);
    // The focus of the button about to be disabled goes to the one beside it, which takes over;
    // left to itself it would go to the next control down the page, and the page would scroll
    // there.
    QPushButton* next = running ? LookBackHaltBitBtn : LookBackStartBitBtn;
    QPushButton* done = running ? LookBackStartBitBtn : LookBackHaltBitBtn;
    // While a run is going, Halt is always enabled; otherwise Start needs a game.
    next->setEnabled(running || FGame);
    // The focus must move before the button is disabled, or Qt hands it on down the page.
    if (done->hasFocus() && next->isEnabled())
        next->setFocus();
    done->setEnabled(false);
    LookBackChart->SetResult(FLookBackResult);
    if (FLookBackResult.Complete) {
        LookBackAveragesLabel->setText(LookBackAverages(FLookBackResult));
        LookBackVerdictLabel->setText(LookBackVerdict(FLookBackResult));
        return;
    }
    LookBackAveragesLabel->setText(
        QStringLiteral("過去の抽せんの１回ずつについて、それより前のデータだけで重みを付けたら"
                       "いくつ当たったかを、重み付きの方法と一様な方法で比べます。"));
    // When the look back is neither running nor complete, the verdict is emptied; HaltLookBack
    // writes its own message after this.
    LookBackVerdictLabel->setText(running ? QStringLiteral("振り返っています…") : QString());
}

// Columns wide enough for their headings and texts, sharing out any width to spare; rows of the
// font's height; the table as high as all its rows.
void TStatsPage::FitTable() {
    const QFontMetrics fm = StatsStringGrid->fontMetrics();
    // The row is 4 pixels higher than the font's line.
    const int rowHeight = fm.height() + 4;
    const int cols = StatsStringGrid->ColCount();
    const int rows = StatsStringGrid->RowCount();
    QVector<int> widths(cols, 0);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            widths[col] =
                std::max(widths[col], fm.horizontalAdvance(StatsStringGrid->Cells(col, row)));
    // The widest texts a later state may bring.
    for (int col = 1; col < cols; ++col)
        for (const QString& text : {QStringLiteral("100.0%"), QStringLiteral("外した")})
            widths[col] = std::max(widths[col], fm.horizontalAdvance(text));
    // Each column also counts one pixel of grid line. Texts of 16, 36 and 36 pixels become 30, 50
    // and 50, so used is 133; in a width of 200 the spare of 67 gives columns 1 and 2 33 more
    // each, and 1 pixel stays unused.
    int used = 0;
    for (int& width : widths) {
        width += CellPadding;
        used += width + 1;
    }
    const int spare = StatsStringGrid->contentsRect().width() - used;
    // The number column keeps its fitted width; only the figure columns share the spare.
    if (spare > 0 && cols > 1)
        for (int col = 1; col < cols; ++col)
            widths[col] += spare / (cols - 1);

    for (int col = 0; col < cols; ++col)
        StatsStringGrid->SetColWidths(col, widths[col]);
    for (int row = 0; row < rows; ++row)
        StatsStringGrid->SetRowHeights(row, rowHeight);
    const int frame = StatsStringGrid->frameWidth() * 2;
    // One pixel of line per row, and the frame counted on both sides: for 11 rows of 20 pixels and
    // a frame of 1 the height is 2 + 11 × 21 = 233. The table never scrolls; the page does.
    StatsStringGrid->setFixedHeight(frame + rows * (rowHeight + 1));
}

bool TStatsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StatsStringGrid && event->type() == QEvent::Resize)
        FitTable();
    return QWidget::eventFilter(watched, event);
}

void TStatsPage::Print() {
    const QString title = PrintTitle(TPrintKind::Statistics, QDateTime::currentDateTime());
    PrintJobOnDefaultPrinter(this, TPrintKind::Statistics, title, [&](TPainterCanvas& canvas) {
        // Only the printed copy gets uniform columns and the blank corner heading; the grid on the
        // page keeps its own.
        const TUniformColumns table(*StatsStringGrid);
        const int shapePages = int(ShapePrintPages().size());
        // There is one extra page for the charts, then one per page of shapes. extraPage 0 is the
        // chart page, and extraPage n draws shape page n-1.
        PrintStringGridAndPages(
            table, title, canvas, 1 + shapePages, [&](int extraPage, int left, int top) {
                QPainter& p = canvas.Painter();
                // The left margin is used on both sides, and the bottom margin is half the top. A
                // top of 100 on a page 1100 high leaves 950.
                const QRect area(left, top, p.device()->width() - 2 * left,
                                 p.device()->height() - top - top / 2);
                // A printer of 600 logical dpi gives a scale of 6.25.
                const double scale = p.device()->logicalDpiX() / 96.0;
                if (extraPage == 0)
                    DrawChartPage(p, area, scale);
                else
                    DrawShapePage(p, area, ShapeSection->Figures(), extraPage - 1, scale);
            });
    });
}

// The chart page on paper: the chart of the numbers, the look back's figures and its chart.
void TStatsPage::DrawChartPage(QPainter& p, const QRect& area, double scale) const {
    // The chart takes two fifths of the area: 380 of 950.
    const int chartHeight = area.height() * 2 / 5;
    DrawStatsChart(p, QRect(area.left(), area.top(), area.width(), chartHeight), Figures(), scale);

    QString text = QStringLiteral("振り返り（過去の抽せんで試すと）\n");
    if (FLookBackResult.Complete)
        text += LookBackAverages(FLookBackResult) + QLatin1Char('\n') +
                LookBackVerdict(FLookBackResult);
    else
        text += QStringLiteral("振り返りはまだ終わっていません。");
    const int gap = int(24 * scale);
    QRect textArea(area.left(), area.top() + chartHeight + gap, area.width(), area.height());
    // The rectangle shrinks to the wrapped text, so the look back chart starts just below its last
    // line.
    textArea = p.boundingRect(textArea, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p.save();
    p.setPen(Qt::black);
    p.drawText(textArea, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    p.restore();

    const int chartTop = textArea.bottom() + gap;
    // The look back chart takes at most a third of the area. If the text reaches the bottom, the
    // height is 0 or less and the chart is left out.
    const int lookBackHeight = std::min(area.bottom() - chartTop, area.height() / 3);
    if (lookBackHeight > 0)
        DrawLookBackChart(p, QRect(area.left(), chartTop, area.width(), lookBackHeight),
                          FLookBackResult, scale);
}
