// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/LookBack.h"

#include <QWidget>

class QPainter;

// The small chart of the look back over time: after each past draw, the average expected matches
// so far of the weighted and of the uniform method, as two lines. Drawn by the program itself,
// on the screen and on paper alike.

// Draws the chart into area with the painter's font; scale as for DrawStatsChart. A result
// without draws draws only its frame and a short note.
void DrawLookBackChart(QPainter& p, const QRect& area, const TLookBackResult& result, double scale);

class TLookBackChart : public QWidget {
    Q_OBJECT
public:
    explicit TLookBackChart(QWidget* parent = nullptr);

    void SetResult(const TLookBackResult& result);
    const TLookBackResult& Result() const { return FResult; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TLookBackResult FResult;
};
