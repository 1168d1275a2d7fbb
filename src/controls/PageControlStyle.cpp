// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/PageControlStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

namespace {

// How much lower the tabs are than the platform style's.
constexpr int TabHeightReduction = 4;
// The platform style's pane frame: its lines on the sides and at the top, and at the bottom
// (where a shadow line follows the outline).
constexpr int PaneFrame = 2;
constexpr int PaneFrameBottom = 3;

} // namespace

// The base is a style of its own of the application's kind, owned by the proxy.
TPageControlStyle::TPageControlStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void TPageControlStyle::Apply(QTabWidget* pageControl) {
    auto* style = new TPageControlStyle;
    style->setParent(pageControl);
    pageControl->setStyle(style);
    pageControl->tabBar()->setStyle(style);
}

int TPageControlStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
    const int value = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric == PM_TabBarTabVSpace)
        return qMax(0, value - TabHeightReduction);
    return value;
}

QRect TPageControlStyle::subElementRect(SubElement element, const QStyleOption* option,
                                        const QWidget* widget) const {
    if (element == SE_TabWidgetTabContents)
        return QProxyStyle::subElementRect(SE_TabWidgetTabPane, option, widget)
            .adjusted(PageBorder, PageBorder, -PageBorder, -PageBorder);
    return QProxyStyle::subElementRect(element, option, widget);
}

void TPageControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                      QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameTabWidget)
        painter->fillRect(option->rect.adjusted(PaneFrame, PaneFrame, -PaneFrame, -PaneFrameBottom),
                          option->palette.color(QPalette::Window));
}

void TPageControlStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // A tab drawn as one of a framed pane takes the pane's lighter colour; drawn as a tab alone
    // it takes the window's, as the pane does here, so that the front tab joins its page.
    if (element == CE_TabBarTabShape) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab alone(*tab);
            alone.features &= ~QStyleOptionTab::HasFrame;
            QProxyStyle::drawControl(element, &alone, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
