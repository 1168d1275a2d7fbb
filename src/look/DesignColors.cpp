// SPDX-License-Identifier: GPL-3.0-or-later
#include "look/DesignColors.h"

#include <algorithm>
#include <cmath>

namespace {

// The contrast that body text needs against its face.
constexpr double ReadableContrast = 4.5;
// How much lighter than the palette's colour a style may draw the face of a button.
constexpr int FaceGradientPercent = 125;
// A face darker than mid grey counts as dark.
constexpr double DarkFaceLuminance = 0.2159;

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QColor DesignCellFace() {
    return QColor(255, 255, 255);
}

QColor DesignText() {
    return QColor(0, 0, 0);
}

QColor DesignPanelFace() {
    return QColor(255, 255, 225);
}

double RelativeLuminance(const QColor& color) {
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) +
           0.0722 * Linear(color.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& design, const QColor& face) {
    if (RelativeLuminance(face) >= DarkFaceLuminance)
        return design;
    // A style draws a button's face a little lighter than the palette's colour, in a gradient:
    // the shade must read on the lightest part of it.
    const QColor lightest = face.lighter(FaceGradientPercent);
    if (ContrastRatio(design, lightest) >= ReadableContrast)
        return design;
    // Towards white in small steps: the first shade that reads well.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor shade =
            QColor::fromRgbF(static_cast<float>(design.redF() + (1 - design.redF()) * t),
                             static_cast<float>(design.greenF() + (1 - design.greenF()) * t),
                             static_cast<float>(design.blueF() + (1 - design.blueF()) * t));
        if (ContrastRatio(shade, lightest) >= ReadableContrast)
            return shade;
    }
    return QColor(255, 255, 255);
}
