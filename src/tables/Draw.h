// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QRect;
class TStringGrid;

// Draws one cell of either table: fixed cells (row 0, column 0) on the button face, the others on
// white; headings centred, all other texts right-aligned 5 pixels inside the cell's right edge
// (drawn narrower when they would not fit, so that no digit of a big count is lost).
// rect is the cell without its grid lines. A cell that the model marks (TGridModel::IsMarked) is
// drawn in bold on a coloured face. In the past-data table a number that repeats one to
// its left in the row is not drawn: the grid reports it (TStringGrid::ReportRepeatedNumber), and
// its owner empties it once painting is over.
void StringGridDrawCell(TStringGrid* grid, int col, int row, QPainter& p, const QRect& rect,
                        bool fixed);
