// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/ShapeStats.h"

#include <QRect>
#include <QWidget>

class QPainter;

// The chart of one shape in the section 「組合せの形」: for each class of values a bar of the
// share of the past draws in it and, beside it, a bar of the share of all combinations, both in
// percent on one scale. Drawn by the program itself, on the screen and on paper alike.

// Draws the chart into area with the painter's font; scale as for DrawStatsChart.
void DrawShapeChart(QPainter& p, const QRect& area, const TShapeFigures& figures, double scale);

// The class (from 0) whose bars lie under point in a chart drawn into area with the font of fm
// at scale 1; -1 when there is none.
int ShapeChartClassAt(const QRect& area, const TShapeFigures& figures, const QFontMetrics& fm,
                      const QPoint& point);

// The chart as a widget, with a tooltip that gives the figures of the class under the mouse.
class TShapeChart : public QWidget {
    Q_OBJECT
public:
    explicit TShapeChart(QWidget* parent = nullptr);

    void SetFigures(const TShapeFigures& figures);
    const TShapeFigures& Figures() const { return FFigures; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TShapeFigures FFigures;
};
