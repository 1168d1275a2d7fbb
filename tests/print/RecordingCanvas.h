// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/GridPrint.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// A print canvas that records every call as a line of text:
//   "BeginDoc", "EndDoc", "Abort", "NewPage", "Text x y text", "Pen w", "Move x y", "Line x y".
// Texts are CharWidth pixels a character wide unless Widths says otherwise; every text is
// TextHeightA pixels high.
class TRecordingCanvas : public TPrintCanvas {
public:
    TRecordingCanvas(int ppiX, int ppiY, int textHeight)
        : FPpiX(ppiX), FPpiY(ppiY), FTextHeight(textHeight) {}

    void BeginDoc() override {
        Calls << QStringLiteral("BeginDoc");
        FOpen = true;
    }
    void EndDoc() override {
        Calls << QStringLiteral("EndDoc");
        FOpen = false;
    }
    void Abort() override {
        Calls << QStringLiteral("Abort");
        FOpen = false;
    }
    void NewPage() override {
        Calls << QStringLiteral("NewPage");
        if (OnNewPage)
            OnNewPage();
    }

    int PixelsPerInchX() const override { return FPpiX; }
    int PixelsPerInchY() const override { return FPpiY; }
    int TextHeight(const QString&) const override {
        ExpectOpen("TextHeight");
        return FTextHeight;
    }
    int TextWidth(const QString& text) const override {
        ExpectOpen("TextWidth");
        return WidthOf(text);
    }
    void TextOut(int x, int y, const QString& text) override {
        ExpectOpen("TextOut");
        Calls << QStringLiteral("Text %1 %2 %3").arg(x).arg(y).arg(text);
    }
    void SetPenWidth(int width) override { Calls << QStringLiteral("Pen %1").arg(width); }
    void MoveTo(int x, int y) override { Calls << QStringLiteral("Move %1 %2").arg(x).arg(y); }
    void LineTo(int x, int y) override {
        ExpectOpen("LineTo");
        Calls << QStringLiteral("Line %1 %2").arg(x).arg(y);
    }

    // The width a text is measured with.
    int WidthOf(const QString& text) const {
        return Widths.value(text, CharWidth * static_cast<int>(text.size()));
    }

    QStringList Calls;
    QHash<QString, int> Widths;
    int CharWidth = 20;
    // Runs after a NewPage call has been recorded.
    std::function<void()> OnNewPage;

private:
    void ExpectOpen(const char* what) const {
        EXPECT_TRUE(FOpen) << what << " outside BeginDoc/EndDoc";
    }

    int FPpiX;
    int FPpiY;
    int FTextHeight;
    bool FOpen = false;
};
