// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/NumberStats.h"

#include <QRect>
#include <QWidget>

class QPainter;

// The chart of the statistics page: for each number of the game a bar of its appearance rate
// and, beside it, a bar of its weighted chance, both in percent on one scale; the uniform chance
// as a dashed reference line; switched-off numbers grey. Drawn by the program itself, on the
// screen and on paper alike.

// Draws the chart into area with the painter's font. scale: device pixels per pixel of a
// 96-dpi screen, for line widths and spaces (1 on the screen).
void DrawStatsChart(QPainter& p, const QRect& area, const TStatsFigures& figures, double scale);

// The number whose bars lie under point in a chart drawn into area with the font of fm at
// scale 1; 0 when there is none.
int StatsChartNumberAt(const QRect& area, const TStatsFigures& figures, const QFontMetrics& fm,
                       const QPoint& point);

// The chart as a widget, with a tooltip that gives the figures of the number under the mouse.
class TStatsChart : public QWidget {
    Q_OBJECT
public:
    explicit TStatsChart(QWidget* parent = nullptr);

    void SetFigures(const TStatsFigures& figures);
    const TStatsFigures& Figures() const { return FFigures; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    TStatsFigures FFigures;
};
