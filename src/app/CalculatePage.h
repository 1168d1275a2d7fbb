// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/CalculateUnit.h"
#include "controls/Page.h"
#include "shape/ShapeFilter.h"
#include "shape/ShapeTable.h"

#include <QHash>
#include <QPointer>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class TPageContext;
class TResultTable;
class TStringGrid;
struct TWinningDraw;

// The calculation page, 「計算のページ」 (TabSheet1): the result table above a panel with the check
// box 「過去のデータを使う」, the run count, and the buttons that start, stop and clear a
// calculation. It owns the result table, the worker of the run in progress and the row the next
// new combination goes to; it shows a prize check of the listed combinations in the table.
class TCalculatePage : public TPage {
    Q_OBJECT
public:
    TCalculatePage(TPageContext& context, QWidget* parent = nullptr);
    // The worker must have finished before its table goes.
    ~TCalculatePage() override;

    TResultTable* ResultTable() const { return FResultTable; }
    TStringGrid* Grid() const { return CalculateStringGrid; }
    // The row of the result table that the next new combination goes to: listed combinations + 1.
    int NextResultRow() const { return FNextResultRow; }
    // Stages the row, as a table filled by other means (tests, benchmarks) needs it.
    void SetNextResultRow(int row) { FNextResultRow = row; }
    // The height of the table's ordinary rows, worked out at the last reset.
    int CalcRowHeight() const { return FCalcRowHeight; }
    // The worker of the run in progress, from the start click to its end notification; null
    // without a run.
    TCalculate* CalculateThread() const { return FCalculateThread.data(); }
    bool IsCalculating() const { return !FCalculateThread.isNull(); }

    // Empties the result table and lays it out for the game shown; NextResultRow becomes 1. A run
    // in progress is asked to stop, and what it still hands over is dropped.
    void InitCalculateGrid();
    // Asks a run in progress to stop and waits for every worker of the page to return (no worker
    // waits for the UI thread, so this is a draw at most). What a run handed over is applied as
    // usual when the event loop gets to it.
    void StopCalculation();

    // The filter of the runs (「絞り込み」), kept for each game; none at first. While one is on,
    // the page says so in a strip above its panel, and a run lists only combinations that pass it.
    TShapeFilter Filter() const;
    void SetFilter(const TShapeFilter& filter);
    // 「絞り込み…」: the filter's dialog; OK puts its filter in use for the game shown.
    void EditFilter();
    // The game shown changed: its own filter, if it has one, is the one in use.
    void GameChanged();
    // 「組合せ保証…」: the wheel dialog for the game shown, starting from the numbers given (the
    // statistics page's selection), else from the candidates when the player has narrowed them
    // down to a set a wheel can take.
    void OpenWheel(const QVector<int>& chosen = {});

    // The prize check of the listed combinations against a draw and against the past draws.
    void ShowDrawCheck(const TWinningDraw& draw);
    void ShowHistoryCheck();

    // The focus and tab order of the page's controls after the window's.
    QWidget* FirstInTabOrder() const;
    void ChainTabOrder();

    // TPage
    void PageShow() override;
    void LayOut() override;
    bool CanPrint() const override { return true; }
    void PrintPage() override;
    TExport Export() const override;
    QString CopyText() const override;

private:
    void CreateControls();

    // Calculation control.
    void CalculateBitBtnClick();
    void HaltBitBtnClick();
    void ClearBitBtnClick();
    void OnCalculateTerminate();
    void SetRunning(bool running);
    void WaitForWorkers();

    void StringGridTopLeftChanged();
    // A prize check was shown or removed: its summary, and room for its column.
    void CheckChanged();
    // While a check is shown the result table's columns, the 等級 column among them, share the
    // table's width, and its rows its height, so that every tier can be read; removing the check
    // gives the columns and rows back the sizes they had before.
    void FitResultGridToCheck();

    // The strip that tells of a filter in use.
    void ShowFilterNotice();
    // How many combinations a filtered run could still list (the start check).
    qint64 FilteredCombinationsLeft(const TCandidates& candidates);

    TPageContext& FContext;
    int FNextResultRow = 1;
    QHash<const TGame*, TShapeFilter> FFilters;
    // The shapes of the candidates' combinations, counted for the last filtered start (or by the
    // filter's dialog), kept while the candidates and the newest past draw stay.
    TShapeTable FShapeTable;
    // The row height worked out at the last reset.
    int FCalcRowHeight = 0;
    QPointer<TCalculate> FCalculateThread;
    // The result table's column widths and row heights before a check was shown.
    QVector<int> FUncheckedColWidths;
    QVector<int> FUncheckedRowHeights;

    QFrame* Panel1 = nullptr;
    QCheckBox* UsedPastDataCheckBox = nullptr;
    QPushButton* CalculateBitBtn = nullptr;
    QPushButton* HaltBitBtn = nullptr;
    QPushButton* ClearBitBtn = nullptr;
    QLabel* RunCountLabel = nullptr;
    QSpinBox* RunCountSpinEdit = nullptr;
    // Below the result table while a prize check is shown: the count of each tier.
    QLabel* CheckSummaryLabel = nullptr;
    // Above the panel while a filter is on.
    QLabel* FilterNoticeLabel = nullptr;
    TStringGrid* CalculateStringGrid = nullptr;
    TResultTable* FResultTable = nullptr;
};
