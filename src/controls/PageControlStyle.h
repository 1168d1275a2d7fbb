// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QTabWidget;

// The look of the window's page control on top of the platform's style: the page client lies
// 4 pixels inside the pane's edges on every side, the tabs stand 4 pixels lower than the
// platform's own, and pane and front tab are filled with the window's colour (the button face)
// instead of the lighter pane colour of the platform's style. With the window's 12-pixel face
// the tabs are 21 pixels high, so a page control of 536 x 319 has a page client of 528 x 292.
class TPageControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Gives the page control and its tab bar this look; the style goes with the page control.
    static void Apply(QTabWidget* pageControl);

    // Space between the pane's edges and the page client.
    static constexpr int PageBorder = 4;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    TPageControlStyle();
};
