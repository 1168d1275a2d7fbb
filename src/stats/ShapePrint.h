// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stats/ShapeStats.h"

#include <QRect>
#include <QVector>

class QPainter;

// The section 「組合せの形」 on paper: pages after the chart page of the statistics, each with
// some shapes, top down: the shape's name and what it counts, its verdict, then its table with
// its chart beside it. The pages are fixed, so that the count of pages is known before the job
// begins: 合計, whose table has the most rows, alone; then 奇数, 小 and 連番; then 前回 and 下一桁.

// The shapes of each page, in order.
QVector<QVector<TShape>> ShapePrintPages();

// Draws one page's shapes into area with the painter's font; the first page begins with the
// section's introduction. scale: device pixels per pixel of a 96-dpi screen.
void DrawShapePage(QPainter& p, const QRect& area, const QVector<TShapeFigures>& shapes, int page,
                   double scale);
