// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/Draw.h"

#include "dialogs/Dialogs.h"
#include "look/DesignColors.h"
#include "tables/EntryRules.h"
#include "tables/GridModel.h"
#include "tables/StringGrid.h"

#include <QPainter>

// Space between a right-aligned text and the right edge of its cell.
static constexpr int RightMargin = 5;
// The face of a marked cell.
static const QColor MarkedFace(0xFF, 0xE0, 0x82);
// The face of a cell in a selection that the player made.
static const QColor SelectedFace(0xCC, 0xE4, 0xF7);

// A text right-aligned in rect. One too wide for it (a count of 100,000,000 and more in a
// narrow column) is drawn narrower, just wide enough to fit, so that no digit is cut off; a text
// that fits is drawn as it is.
static void DrawRightAligned(QPainter& p, const QRect& rect, const QString& text) {
    const int flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    const int advance = p.fontMetrics().horizontalAdvance(text);
    if (advance <= rect.width() || rect.width() <= 0) {
        p.drawText(rect, flags, text);
        return;
    }
    p.save();
    p.translate(rect.left(), 0);
    p.scale(qreal(rect.width()) / advance, 1.0);
    p.drawText(QRectF(0, rect.top(), advance, rect.height()), flags, text);
    p.restore();
}

void StringGridDrawCell(TStringGrid* grid, int col, int row, QPainter& p, const QRect& rect,
                        bool fixed) {
    p.save();
    // The fixed cells follow the desktop's palette; the others are the design's white, with the
    // design's black text on any desktop.
    p.fillRect(rect, fixed ? grid->palette().color(QPalette::Button) : DesignCellFace());
    p.setFont(grid->font());
    p.setPen(fixed ? grid->palette().color(QPalette::ButtonText) : DesignText());

    if (row == 0) {
        p.setClipRect(rect, Qt::IntersectClip);
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, grid->Cells(col, row));
    } else if (grid->CheckDuplicates() && col > 0 && IsDuplicateInRow(*grid, col, row)) {
        // Drawn empty; the table's owner empties the cell once painting is over (a painter does
        // not change what it paints).
        grid->ReportRepeatedNumber(col, row);
    } else {
        // A number that a check found in the draw: bold on a pale gold face.
        if (!fixed && grid->GridModel() && grid->GridModel()->IsMarked(col, row)) {
            p.fillRect(rect, MarkedFace);
            QFont bold = grid->font();
            bold.setBold(true);
            p.setFont(bold);
        } else if (!fixed && grid->IsShownSelected(col, row)) {
            // Rows the player selected (to copy them) on a pale blue face.
            p.fillRect(rect, SelectedFace);
        }
        const QRect textRect = rect.adjusted(0, 0, -RightMargin, 0);
        p.setClipRect(textRect, Qt::IntersectClip);
        DrawRightAligned(p, textRect, grid->Cells(col, row));
    }
    p.restore();
}
