// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "stats/ShapeStats.h"

#include <QGroupBox>
#include <QVector>

class QLabel;
class QTabBar;
class TGridReader;
class TShapeChart;
class TShapeGridModel;
class TStringGrid;

// The section 「組合せの形」 of the statistics page: a tab for each shape, and under it the
// shape's chart, its verdict and its table (every row shown: the page scrolls, not the table).
// Its figures depend on the game and the past draws only, and take well under a millisecond.
class TShapeSection : public QGroupBox {
    Q_OBJECT
public:
    explicit TShapeSection(QWidget* parent = nullptr);

    // The game as its k and highest number, and its complete past rows in table order.
    void SetData(int k, int highest, const TPastRows& pastRows);

    // The figures of every shape, in the order of AllShapes; empty before SetData.
    const QVector<TShapeFigures>& Figures() const { return FFigures; }
    // The shape shown.
    TShape CurrentShape() const;
    // The table of the shape shown, as the page shows it.
    const TGridReader& Table() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowShape();
    void FitTable();

    int FHighest = 0;
    QVector<TShapeFigures> FFigures;

    TShapeGridModel* FModel = nullptr;
    QLabel* ShapeIntroLabel = nullptr;
    QTabBar* ShapeTabBar = nullptr;
    TShapeChart* ShapeChart = nullptr;
    QLabel* ShapeVerdictLabel = nullptr;
    TStringGrid* ShapeStringGrid = nullptr;
};
