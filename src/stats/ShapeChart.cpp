// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/ShapeChart.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

const QColor PastColor(70, 130, 180);
const QColor CombinationColor(255, 140, 0);
const QColor GridColor(225, 225, 225);

double PastPercent(const TShapeFigures& f, int row) {
    return f.PastDraws > 0 ? 100.0 * double(f.Past[row]) / f.PastDraws : 0.0;
}

double CombinationPercent(const TShapeFigures& f, int row) {
    return f.CombinationTotal > 0 ? 100.0 * double(f.Combinations[row]) / double(f.CombinationTotal)
                                  : 0.0;
}

// Where everything of the chart goes in its area.
struct TChartLayout {
    QRectF Plot;
    double Slot = 0;
    double Top = 10;
    double Step = 2;
    double TextHeight = 0;
    // Every how many classes a class is named along the bottom.
    int LabelEvery = 1;
    // Whether the legend's second entry goes on a line of its own (a narrow chart).
    bool LegendOnTwoLines = false;

    double Y(double percent) const { return Plot.bottom() - Plot.height() * percent / Top; }
    double SlotLeft(int row) const { return Plot.left() + Slot * row; }
};

// The scale: the largest share a little below its top, lines at a round step, at most five.
void ChooseScale(const TShapeFigures& f, TChartLayout& l) {
    double largest = 0;
    for (int row = 0; row < f.Classes.size(); ++row)
        largest = std::max({largest, PastPercent(f, row), CombinationPercent(f, row)});
    if (largest <= 0)
        largest = 1;
    const double steps[] = {1, 2, 5, 10, 20, 25, 50};
    l.Step = 100;
    for (double step : steps) {
        if (largest * 1.05 / step <= 5) {
            l.Step = step;
            break;
        }
    }
    l.Top = std::max(l.Step, std::ceil(largest * 1.05 / l.Step) * l.Step);
}

QString ClassLabel(const TShapeFigures& f, int row) {
    return QString::number(f.Classes[row].Low);
}

QString PastCaption(const TShapeFigures& f) {
    return QStringLiteral("過去の抽せん（%1 回）").arg(f.PastDraws);
}

const QString CombinationCaption = QStringLiteral("すべての組合せ");

// The width a legend entry takes: swatch, space, caption, space after.
double LegendEntryWidth(const QFontMetricsF& fm, const QString& caption, double scale) {
    return fm.height() * 0.7 + 3 * scale + fm.horizontalAdvance(caption) + 10 * scale;
}

TChartLayout ComputeLayout(const QRectF& area, const TShapeFigures& f, const QFontMetricsF& fm,
                           double scale) {
    TChartLayout l;
    ChooseScale(f, l);
    l.TextHeight = fm.height();
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("100%")) + 6 * scale;
    l.LegendOnTwoLines = labelWidth + LegendEntryWidth(fm, PastCaption(f), scale) +
                             LegendEntryWidth(fm, CombinationCaption, scale) >
                         area.width();
    const double top = area.top() + fm.height() * (l.LegendOnTwoLines ? 2.5 : 1.5) + 4 * scale;
    const double bottom = area.bottom() - fm.height() - 4 * scale;
    l.Plot = QRectF(QPointF(area.left() + labelWidth, top),
                    QPointF(area.right() - 4 * scale, std::max(top + 1, bottom)));
    const int count = std::max(1, int(f.Classes.size()));
    l.Slot = l.Plot.width() / count;
    double widest = 0;
    for (int row = 0; row < f.Classes.size(); ++row)
        widest = std::max(widest, fm.horizontalAdvance(ClassLabel(f, row)));
    l.LabelEvery = std::max(1, int(std::ceil((widest + 4 * scale) / std::max(1.0, l.Slot))));
    return l;
}

double DrawLegendEntry(QPainter& p, double x, double y, const TChartLayout& l, const QColor& color,
                       const QString& caption, double scale) {
    const double size = l.TextHeight * 0.7;
    p.fillRect(QRectF(x, y + l.TextHeight / 2 - size / 2, size, size), color);
    x += size + 3 * scale;
    p.setPen(Qt::black);
    p.drawText(QPointF(x, y + p.fontMetrics().ascent()), caption);
    return x + p.fontMetrics().horizontalAdvance(caption) + 10 * scale;
}

} // namespace

void DrawShapeChart(QPainter& p, const QRect& area, const TShapeFigures& figures, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF fm(p.font(), p.device());
    const TChartLayout l = ComputeLayout(area, figures, fm, scale);

    const double x =
        DrawLegendEntry(p, l.Plot.left(), area.top(), l, PastColor, PastCaption(figures), scale);
    if (l.LegendOnTwoLines)
        DrawLegendEntry(p, l.Plot.left(), area.top() + l.TextHeight, l, CombinationColor,
                        CombinationCaption, scale);
    else
        DrawLegendEntry(p, x, area.top(), l, CombinationColor, CombinationCaption, scale);

    const double thin = std::max(1.0, scale);
    for (double v = 0; v <= l.Top + l.Step / 2; v += l.Step) {
        const double y = l.Y(v);
        p.setPen(QPen(v == 0 ? Qt::black : GridColor, thin));
        p.drawLine(QPointF(l.Plot.left(), y), QPointF(l.Plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - l.TextHeight / 2,
                          l.Plot.left() - area.left() - 4 * scale, l.TextHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(v) + QLatin1Char('%'));
    }

    // The past share on the left half of a class's slot, the share of all combinations on the
    // right half.
    const double gap = std::max(1.0, l.Slot * 0.12);
    const double barWidth = std::max(1.0, (l.Slot - 2 * gap) / 2);
    for (int row = 0; row < figures.Classes.size(); ++row) {
        const double left = l.SlotLeft(row) + gap;
        p.fillRect(QRectF(QPointF(left, l.Y(PastPercent(figures, row))),
                          QPointF(left + barWidth, l.Plot.bottom())),
                   PastColor);
        p.fillRect(QRectF(QPointF(left + barWidth, l.Y(CombinationPercent(figures, row))),
                          QPointF(left + 2 * barWidth, l.Plot.bottom())),
                   CombinationColor);
        if (row % l.LabelEvery == 0) {
            p.setPen(Qt::black);
            p.drawText(QRectF(l.SlotLeft(row) - l.Slot, l.Plot.bottom() + 2 * scale, 3 * l.Slot,
                              l.TextHeight),
                       Qt::AlignHCenter | Qt::AlignTop, ClassLabel(figures, row));
        }
    }
    p.restore();
}

int ShapeChartClassAt(const QRect& area, const TShapeFigures& figures, const QFontMetrics& fm,
                      const QPoint& point) {
    const TChartLayout l = ComputeLayout(area, figures, QFontMetricsF(fm), 1.0);
    if (figures.Classes.isEmpty() || point.x() < l.Plot.left() || point.x() >= l.Plot.right() ||
        point.y() < l.Plot.top() || point.y() > l.Plot.bottom() + l.TextHeight + 2)
        return -1;
    const int row = int((point.x() - l.Plot.left()) / l.Slot);
    return std::min(row, int(figures.Classes.size()) - 1);
}

TShapeChart::TShapeChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TShapeChart::SetFigures(const TShapeFigures& figures) {
    FFigures = figures;
    update();
}

QSize TShapeChart::sizeHint() const {
    return QSize(520, 10 * fontMetrics().height());
}

QSize TShapeChart::minimumSizeHint() const {
    return QSize(260, 8 * fontMetrics().height());
}

void TShapeChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    DrawShapeChart(p, rect().adjusted(4, 4, -4, -4), FFigures, 1.0);
}

bool TShapeChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row =
            ShapeChartClassAt(rect().adjusted(4, 4, -4, -4), FFigures, fontMetrics(), help->pos());
        if (row >= 0) {
            const QStringList cells = ShapeRowTexts(FFigures, row, TStatsText::Shown);
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("%1 %2\n過去の抽せん：%3 回（%4）\n"
                                              "すべての組合せ：%5 通り（%6）")
                                   .arg(ShapeName(FFigures.Shape), cells[0], cells[1],
                                        FFigures.PastDraws > 0 ? cells[2] : QStringLiteral("－"),
                                        cells[3], cells[4]),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}
