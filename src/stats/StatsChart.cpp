// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/StatsChart.h"

#include "game/Game.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

const QColor AppearanceColor(70, 130, 180);
const QColor WeightedColor(255, 140, 0);
const QColor UniformColor(220, 0, 0);
const QColor SwitchedOffColor(200, 200, 200);
const QColor SwitchedOffText(150, 150, 150);
const QColor GridColor(225, 225, 225);

// Where everything of the chart goes in its area.
struct TChartLayout {
    QRectF Plot;
    double Slot = 0;
    // The top of the scale in percent, and the step between its lines.
    double Top = 10;
    double Step = 2;
    double LegendY = 0;
    double TextHeight = 0;

    double Y(double percent) const { return Plot.bottom() - Plot.height() * percent / Top; }
    double SlotLeft(int number) const { return Plot.left() + Slot * (number - 1); }
};

double AppearancePercent(const TStatsFigures& figures, const TNumberFigures& f) {
    return figures.DrawCount > 0 ? 100.0 * f.Appearances / figures.DrawCount : 0.0;
}

// The scale: the largest figure a little below its top, lines at a round step, at most five.
void ChooseScale(const TStatsFigures& figures, TChartLayout& l) {
    double largest = 0;
    for (const TNumberFigures& f : figures.Numbers)
        largest = std::max({largest, AppearancePercent(figures, f), 100 * f.WeightedChance,
                            100 * f.UniformChance});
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

TChartLayout ComputeLayout(const QRectF& area, const TStatsFigures& figures,
                           const QFontMetricsF& fm, double scale) {
    TChartLayout l;
    ChooseScale(figures, l);
    l.TextHeight = fm.height();
    l.LegendY = area.top();
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("100%")) + 6 * scale;
    const double top = area.top() + fm.height() * 1.5 + 4 * scale;
    const double bottom = area.bottom() - fm.height() - 4 * scale;
    l.Plot = QRectF(QPointF(area.left() + labelWidth, top),
                    QPointF(area.right() - 4 * scale, std::max(top + 1, bottom)));
    const int count = std::max(1, int(figures.Numbers.size()));
    l.Slot = l.Plot.width() / count;
    return l;
}

// One entry of the legend at x: a swatch (or a dashed line) and its caption; returns the x after
// it.
double DrawLegendEntry(QPainter& p, double x, const TChartLayout& l, const QColor& color, bool line,
                       const QString& caption, double scale) {
    const double size = l.TextHeight * 0.7;
    const double middle = l.LegendY + l.TextHeight / 2;
    if (line) {
        p.setPen(QPen(color, std::max(1.0, 1.5 * scale), Qt::DashLine));
        p.drawLine(QPointF(x, middle), QPointF(x + 2 * size, middle));
        x += 2 * size;
    } else {
        p.fillRect(QRectF(x, middle - size / 2, size, size), color);
        x += size;
    }
    x += 3 * scale;
    p.setPen(Qt::black);
    p.drawText(QPointF(x, l.LegendY + p.fontMetrics().ascent()), caption);
    return x + p.fontMetrics().horizontalAdvance(caption) + 10 * scale;
}

} // namespace

void DrawStatsChart(QPainter& p, const QRect& area, const TStatsFigures& figures, double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetricsF fm(p.font(), p.device());
    const TChartLayout l = ComputeLayout(area, figures, fm, scale);

    // Legend.
    double x = l.Plot.left();
    x = DrawLegendEntry(p, x, l, AppearanceColor, false, QStringLiteral("出現率"), scale);
    x = DrawLegendEntry(p, x, l, WeightedColor, false, QStringLiteral("確率(重み付き)"), scale);
    x = DrawLegendEntry(p, x, l, UniformColor, true, QStringLiteral("確率(一様)"), scale);
    DrawLegendEntry(p, x, l, SwitchedOffColor, false, QStringLiteral("外した数字"), scale);

    // Scale lines and their percentages.
    const double thin = std::max(1.0, scale);
    for (double v = 0; v <= l.Top + l.Step / 2; v += l.Step) {
        const double y = l.Y(v);
        p.setPen(QPen(v == 0 ? Qt::black : GridColor, thin));
        p.drawLine(QPointF(l.Plot.left(), y), QPointF(l.Plot.right(), y));
        const QString label = QString::number(v) + QLatin1Char('%');
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - l.TextHeight / 2,
                          l.Plot.left() - area.left() - 4 * scale, l.TextHeight),
                   Qt::AlignRight | Qt::AlignVCenter, label);
    }

    // Bars: the appearance rate on the left half of a number's slot, the weighted chance on the
    // right half.
    const int count = figures.Numbers.size();
    const double gap = std::max(1.0, l.Slot * 0.12);
    const double barWidth = std::max(1.0, (l.Slot - 2 * gap) / 2);
    const double labelWidth = fm.horizontalAdvance(QStringLiteral("00"));
    const int labelEvery = labelWidth + 2 * scale <= l.Slot ? 1 : 5;
    for (const TNumberFigures& f : figures.Numbers) {
        const double left = l.SlotLeft(f.Number) + gap;
        const double rate = AppearancePercent(figures, f);
        const QColor appearance = f.IsCandidate ? AppearanceColor : SwitchedOffColor;
        p.fillRect(QRectF(QPointF(left, l.Y(rate)), QPointF(left + barWidth, l.Plot.bottom())),
                   appearance);
        if (f.IsCandidate)
            p.fillRect(QRectF(QPointF(left + barWidth, l.Y(100 * f.WeightedChance)),
                              QPointF(left + 2 * barWidth, l.Plot.bottom())),
                       WeightedColor);
        if (f.Number == 1 || f.Number % labelEvery == 0) {
            p.setPen(f.IsCandidate ? Qt::black : SwitchedOffText);
            p.drawText(QRectF(l.SlotLeft(f.Number) - l.Slot, l.Plot.bottom() + 2 * scale,
                              3 * l.Slot, l.TextHeight),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(f.Number));
        }
    }

    // The uniform chance of the candidates, over the whole width.
    double uniform = 0;
    for (const TNumberFigures& f : figures.Numbers)
        uniform = std::max(uniform, f.UniformChance);
    if (count > 0 && uniform > 0) {
        p.setPen(QPen(UniformColor, std::max(1.0, 1.5 * scale), Qt::DashLine));
        const double y = l.Y(100 * uniform);
        p.drawLine(QPointF(l.Plot.left(), y), QPointF(l.Plot.right(), y));
    }
    p.restore();
}

int StatsChartNumberAt(const QRect& area, const TStatsFigures& figures, const QFontMetrics& fm,
                       const QPoint& point) {
    const TChartLayout l = ComputeLayout(area, figures, QFontMetricsF(fm), 1.0);
    if (figures.Numbers.isEmpty() || point.x() < l.Plot.left() || point.x() >= l.Plot.right() ||
        point.y() < l.Plot.top() || point.y() > l.Plot.bottom() + l.TextHeight + 2)
        return 0;
    const int number = int((point.x() - l.Plot.left()) / l.Slot) + 1;
    return std::min(number, int(figures.Numbers.size()));
}

TStatsChart::TStatsChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStatsChart::SetFigures(const TStatsFigures& figures) {
    FFigures = figures;
    update();
}

QSize TStatsChart::sizeHint() const {
    return QSize(520, 12 * fontMetrics().height());
}

QSize TStatsChart::minimumSizeHint() const {
    return QSize(260, 9 * fontMetrics().height());
}

void TStatsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    DrawStatsChart(p, rect().adjusted(4, 4, -4, -4), FFigures, 1.0);
}

bool TStatsChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int number =
            StatsChartNumberAt(rect().adjusted(4, 4, -4, -4), FFigures, fontMetrics(), help->pos());
        if (number > 0)
            QToolTip::showText(help->globalPos(), NumberToolTip(FFigures, number), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
