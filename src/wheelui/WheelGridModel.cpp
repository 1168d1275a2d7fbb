// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelGridModel.h"

// Resets the model because both counts change; the old check goes, so earlier grades and marks
// never show on new lines.
void TWheelGridModel::SetLines(int k, std::vector<std::vector<int>> lines) {
    beginResetModel();
    FK = k;
    FLines = std::move(lines);
    FHasCheck = false;
    FCheck = {};
    endResetModel();
}

void TWheelGridModel::ShowCheck(TResultTable::TShownCheck check) {
    beginResetModel();
    FCheck = std::move(check);
    FHasCheck = true;
    endResetModel();
}

QString TWheelGridModel::Cell(int col, int row) const {
    if (col < 0 || col >= GridColCount() || row < 0 || row >= GridRowCount())
        return QString();
    // Column FK + 1 (7 for k = 6) exists only while a check is shown; a line without a grade gives
    // an empty cell.
    if (col == FK + 1)
        return row == 0 ? QStringLiteral("等級") : FCheck.Grades.value(row - 1);
    if (row == 0)
        return col == 0 ? QString() : QStringLiteral("No") + QString::number(col);
    if (col == 0)
        return QString::number(row);
    return QString::number(
        FLines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]);
}

bool TWheelGridModel::IsMarked(int col, int row) const {
    if (!FHasCheck || col < 1 || col > FK || row < 1 || row >= GridRowCount())
        return false;
    // Marked is a bit set per line, with bit v for number v; numbers outside 1 to 63 are never
    // marked.
    const int number = FLines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    return number >= 1 && number < 64 &&
           ((FCheck.Marked.value(row - 1) >> number) & quint64(1)) != 0;
}
