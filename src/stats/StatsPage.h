// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "controls/Page.h"
#include "stats/LookBack.h"
#include "stats/NumberStats.h"
#include "stats/ShapeStats.h"

#include <QByteArray>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class TGame;
class TGridReader;
class TLookBackChart;
class TLookBackThread;
class TShapeSection;
class TStatsChart;
class TStatsGridModel;
class TStringGrid;

// The statistics page: for each number of the game its appearances, the weight the weighted
// method gives it and its chance under both methods, as a chart and a table; below them the
// look back, which runs on a worker thread of its own while the page stays in use; below the
// table the section 「組合せの形」 (TShapeSection).
//
// The window hands the page its state with SetData whenever the past draws, the game or the
// candidates change. The figures follow at once; the look back depends on the game and the past
// draws only, so it starts again only when one of them changed, and not before the page is
// shown.
class TStatsPage : public TPage {
    Q_OBJECT
public:
    explicit TStatsPage(QWidget* parent = nullptr);
    // Stops a look back in progress and waits for its thread.
    ~TStatsPage() override;

    void SetData(const TGame& game, const TCandidates& candidates, const TPastRows& pastRows);

    const TStatsFigures& Figures() const;
    // The per-number table as the page shows it (headings in row 0, numbers in column 0).
    const TGridReader& Table() const;
    // The numbers of the rows the player selected in the table, in ascending order; none without
    // a selection.
    QVector<int> SelectedNumbers() const;
    // The last complete look back of the current game and past draws; without draws and not
    // Complete while none has finished.
    const TLookBackResult& LookBackResult() const { return FLookBackResult; }
    bool IsLookingBack() const;
    // The figures of the section 「組合せの形」, one per shape in the order of AllShapes.
    const QVector<TShapeFigures>& ShapeFigures() const;

    // The per-number table as a UTF-8 CSV file, followed by the section 「組合せの形」
    // (StatsAndShapesCsv).
    QByteArray ExportCsv() const;
    // Prints the table, then a page with both charts and the look back's figures, then the pages
    // of the section 「組合せの形」 (ShapePrintPages), as one job on the default printer (a PDF
    // file when there is none). Throws Exception when it fails.
    void Print();

    // Ends a look back in progress and waits for its thread (the window's shut-down).
    void StopLookBack();

    // TPage: printing and the export of Ctrl+E, as above.
    bool CanPrint() const override { return true; }
    void PrintPage() override { Print(); }
    TExport Export() const override;

signals:
    // A look back has finished for the current data; LookBackResult() holds it.
    void LookBackFinished();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void StartLookBack();
    void HaltLookBack();
    void LookBackProgress(int done, int total);
    void LookBackDone(const TLookBackResult& result);
    void ShowLookBackResult();
    void FitTable();
    void DrawChartPage(QPainter& p, const QRect& area, double scale) const;

    const TGame* FGame = nullptr;
    TPastRows FPastRows;
    // The look back of FPastRows has still to run (it waits for the page to be shown).
    bool FLookBackPending = false;
    // Counts the look backs started; the signals of an older one are dropped.
    quint64 FLookBackGeneration = 0;
    QPointer<TLookBackThread> FLookBackThread;
    TLookBackResult FLookBackResult;

    TStatsGridModel* FModel = nullptr;
    QScrollArea* StatsScrollArea = nullptr;
    TStatsChart* StatsChart = nullptr;
    TStringGrid* StatsStringGrid = nullptr;
    QProgressBar* LookBackProgressBar = nullptr;
    QPushButton* LookBackHaltBitBtn = nullptr;
    QPushButton* LookBackStartBitBtn = nullptr;
    QLabel* LookBackAveragesLabel = nullptr;
    QLabel* LookBackVerdictLabel = nullptr;
    TLookBackChart* LookBackChart = nullptr;
    TShapeSection* ShapeSection = nullptr;
};
