// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/LookBackChart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

const QColor WeightedColor(255, 140, 0);
const QColor UniformColor(70, 130, 180);
const QColor GridColor(225, 225, 225);

QPolygonF Line(const QVector<double>& means, const QRectF& plot, double low, double high) {
    QPolygonF line;
    line.reserve(means.size());
    const int count = means.size();
    for (int i = 0; i < count; ++i) {
        const double x =
            count > 1 ? plot.left() + plot.width() * i / (count - 1) : plot.center().x();
        const double y = plot.bottom() - plot.height() * (means[i] - low) / (high - low);
        line << QPointF(x, y);
    }
    return line;
}

} // namespace

void DrawLookBackChart(QPainter& p, const QRect& area, const TLookBackResult& result,
                       double scale) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFontMetricsF fm(p.font(), p.device());
    const double textHeight = fm.height();

    // Legend on the first line.
    double x = area.left() + fm.horizontalAdvance(QStringLiteral("0.000")) + 8 * scale;
    const double middle = area.top() + textHeight / 2;
    const struct {
        QColor Color;
        QString Caption;
    } legend[] = {{WeightedColor, QStringLiteral("重み付き（それまでの平均）")},
                  {UniformColor, QStringLiteral("一様（それまでの平均）")}};
    for (const auto& entry : legend) {
        p.setPen(QPen(entry.Color, std::max(1.0, 2 * scale)));
        p.drawLine(QPointF(x, middle), QPointF(x + 2 * textHeight * 0.7, middle));
        x += 2 * textHeight * 0.7 + 3 * scale;
        p.setPen(Qt::black);
        p.drawText(QPointF(x, area.top() + fm.ascent()), entry.Caption);
        x += fm.horizontalAdvance(entry.Caption) + 10 * scale;
    }

    const QRectF plot(
        QPointF(area.left() + fm.horizontalAdvance(QStringLiteral("0.000")) + 8 * scale,
                area.top() + textHeight * 1.5 + 4 * scale),
        QPointF(area.right() - 4 * scale, area.bottom() - textHeight - 4 * scale));
    p.setPen(QPen(Qt::black, std::max(1.0, scale)));
    p.drawRect(plot);
    if (result.DrawCount() == 0 || plot.height() <= 0) {
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("振り返りの結果はまだありません"));
        p.restore();
        return;
    }

    const QVector<double> weighted = RunningMeans(result.Weighted);
    const QVector<double> uniform = RunningMeans(result.Uniform);
    double low = std::min(*std::min_element(weighted.begin(), weighted.end()),
                          *std::min_element(uniform.begin(), uniform.end()));
    double high = std::max(*std::max_element(weighted.begin(), weighted.end()),
                           *std::max_element(uniform.begin(), uniform.end()));
    const double pad = std::max(0.01, (high - low) * 0.1);
    low = std::max(0.0, low - pad);
    high += pad;

    // Three scale lines: bottom, middle, top.
    for (int i = 0; i <= 2; ++i) {
        const double value = low + (high - low) * i / 2;
        const double y = plot.bottom() - plot.height() * i / 2;
        if (i > 0 && i < 2) {
            p.setPen(QPen(GridColor, std::max(1.0, scale)));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - textHeight / 2, plot.left() - area.left() - 4 * scale,
                          textHeight),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 3));
    }
    // The draws along the bottom: the first and the last.
    p.drawText(QRectF(plot.left(), plot.bottom() + 2 * scale, plot.width(), textHeight),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("1 回目"));
    p.drawText(QRectF(plot.left(), plot.bottom() + 2 * scale, plot.width(), textHeight),
               Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1 回目").arg(result.DrawCount()));

    p.setClipRect(plot);
    p.setPen(QPen(UniformColor, std::max(1.0, 1.5 * scale)));
    p.drawPolyline(Line(uniform, plot, low, high));
    p.setPen(QPen(WeightedColor, std::max(1.0, 1.5 * scale)));
    p.drawPolyline(Line(weighted, plot, low, high));
    p.restore();
}

TLookBackChart::TLookBackChart(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLookBackChart::SetResult(const TLookBackResult& result) {
    FResult = result;
    update();
}

QSize TLookBackChart::sizeHint() const {
    return QSize(520, 8 * fontMetrics().height());
}

QSize TLookBackChart::minimumSizeHint() const {
    return QSize(260, 6 * fontMetrics().height());
}

void TLookBackChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(font());
    DrawLookBackChart(p, rect().adjusted(4, 4, -4, -4), FResult, 1.0);
}
