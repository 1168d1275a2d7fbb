// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapePrint.h"

#include "stats/ShapeChart.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr Qt::Alignment WrapFlags = Qt::AlignLeft | Qt::AlignTop;

// Draws wrapped text at the top of area; returns its height.
int DrawParagraph(QPainter& p, const QRect& area, const QString& text) {
    const QRect bounds = p.boundingRect(area, int(WrapFlags) | Qt::TextWordWrap, text);
    p.drawText(area, int(WrapFlags) | Qt::TextWordWrap, text);
    return bounds.height();
}

// Draws the shape's table with its top-left corner at `at`: the headings, a line, then one row
// per class, the values on the left, the figures right-aligned. Returns its size.
QSize DrawTable(QPainter& p, const QPoint& at, const TShapeFigures& f, double scale) {
    const QFontMetrics fm = p.fontMetrics();
    const int padding = int(6 * scale);
    const int lineHeight = fm.height() + int(2 * scale);
    const QStringList headings = ShapeHeadings();
    QVector<QStringList> rows;
    for (int row = 0; row < f.Classes.size(); ++row)
        rows << ShapeRowTexts(f, row, TStatsText::Shown);
    QVector<int> widths(headings.size(), 0);
    for (int col = 0; col < headings.size(); ++col) {
        widths[col] = fm.horizontalAdvance(headings[col]);
        for (const QStringList& row : rows)
            widths[col] = std::max(widths[col], fm.horizontalAdvance(row[col]));
        widths[col] += 2 * padding;
    }
    int width = 0;
    for (int w : widths)
        width += w;

    p.save();
    p.setPen(QPen(Qt::black, std::max(1.0, scale)));
    int x = at.x();
    for (int col = 0; col < headings.size(); ++col) {
        p.drawText(QRect(x, at.y(), widths[col], lineHeight), Qt::AlignCenter, headings[col]);
        x += widths[col];
    }
    const int ruleY = at.y() + lineHeight;
    p.drawLine(at.x(), ruleY, at.x() + width, ruleY);
    for (int row = 0; row < rows.size(); ++row) {
        const int y = ruleY + int(2 * scale) + row * lineHeight;
        x = at.x();
        for (int col = 0; col < headings.size(); ++col) {
            const QRect cell(x + padding, y, widths[col] - 2 * padding, lineHeight);
            p.drawText(cell, (col == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                       rows[row][col]);
            x += widths[col];
        }
    }
    p.restore();
    return QSize(width, ruleY + int(2 * scale) + int(rows.size()) * lineHeight - at.y());
}

} // namespace

QVector<QVector<TShape>> ShapePrintPages() {
    return {{TShape::Sum},
            {TShape::Odd, TShape::Small, TShape::Consecutive},
            {TShape::Previous, TShape::LastDigit}};
}

void DrawShapePage(QPainter& p, const QRect& area, const QVector<TShapeFigures>& shapes, int page,
                   double scale) {
    const QVector<QVector<TShape>> pages = ShapePrintPages();
    if (page < 0 || page >= pages.size() || shapes.size() != ShapeCount)
        return;
    p.save();
    p.setPen(Qt::black);
    const int gap = int(18 * scale);
    int top = area.top();
    if (page == 0) {
        QFont bold = p.font();
        bold.setBold(true);
        p.save();
        p.setFont(bold);
        top += DrawParagraph(p, QRect(area.left(), top, area.width(), area.height()),
                             QStringLiteral("組合せの形"));
        p.restore();
        const TShapeFigures& any = shapes.first();
        top += DrawParagraph(p, QRect(area.left(), top, area.width(), area.height()),
                             ShapeIntroduction(any.K, any.Highest)) +
               gap;
    }
    for (TShape shape : pages[page]) {
        const TShapeFigures& f = shapes[int(shape)];
        QFont bold = p.font();
        bold.setBold(true);
        p.save();
        p.setFont(bold);
        top += DrawParagraph(
            p, QRect(area.left(), top, area.width(), area.height()),
            QStringLiteral("%1（%2）").arg(ShapeName(shape), ShapeDescription(shape, f.Highest)));
        p.restore();
        top += DrawParagraph(p, QRect(area.left(), top, area.width(), area.bottom() - top),
                             ShapeVerdict(f)) +
               gap / 2;
        const QSize table = DrawTable(p, QPoint(area.left(), top), f, scale);
        // The chart beside the table where its classes have room there, else below it at the
        // full width (the sum's two dozen classes).
        const int chartLeft = area.left() + table.width() + gap;
        const int besideWidth = area.right() - chartLeft;
        const int lineHeight = p.fontMetrics().height();
        if (besideWidth >= int(f.Classes.size() + 3) * lineHeight) {
            const int chartHeight = std::max(table.height(), 11 * lineHeight);
            DrawShapeChart(p, QRect(chartLeft, top, besideWidth, chartHeight), f, scale);
            top += chartHeight + gap;
        } else {
            top += table.height() + gap / 2;
            const int chartHeight = std::min(area.bottom() - top, 14 * lineHeight);
            if (chartHeight > 0)
                DrawShapeChart(p, QRect(area.left(), top, area.width(), chartHeight), f, scale);
            top += chartHeight + gap;
        }
    }
    p.restore();
}
