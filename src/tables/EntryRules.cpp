// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/EntryRules.h"

#include "Exception.h"
#include "game/Game.h"

namespace {

bool IsDigit(QChar c, char from) {
    return c.unicode() >= from && c.unicode() <= '9';
}

// Appends an empty, numbered row of the given height.
void AppendRow(TStringGridAccess& grid, int lotoCols, int height) {
    const int row = grid.RowCount();
    grid.SetRowCount(row + 1);
    for (int c = 1; c < lotoCols; ++c)
        grid.SetCells(c, row, QString());
    grid.SetRowHeights(row, height);
    grid.SetCells(0, row, QString::number(row));
}

} // namespace

bool IsDuplicateInRow(const TGridReader& grid, int col, int row) {
    if (col <= 1)
        return false;
    const QString text = grid.Cells(col, row);
    if (text.isEmpty())
        return false;
    for (int k = 1; k < col; ++k) {
        const QString other = grid.Cells(k, row);
        if (!other.isEmpty() && other == text)
            return true;
    }
    return false;
}

bool IsEnterableNumber(const QString& text, const TGame& game) {
    if (text.isEmpty())
        return true;
    if (!IsDigit(text.front(), '1') || text.size() > 2)
        return false;
    for (QChar c : text)
        if (!IsDigit(c, '0'))
            return false;
    return text.toInt() <= game.Highest();
}

void DataStringGridKeyPress(TStringGridAccess& grid, QChar& key, const TGame& game,
                            int dataRowHeight) {
    const int lotoCols = game.LotoCols();
    const int col = grid.Col();
    const int row = grid.Row();
    const QString text = grid.Cells(col, row);

    if (key == QLatin1Char('\r')) {
        if (text.isEmpty())
            return;
        if (col < lotoCols - 1) {
            grid.SetCol(col + 1);
        } else {
            if (row + 1 >= grid.RowCount())
                AppendRow(grid, lotoCols, dataRowHeight);
            grid.SetRow(row + 1);
            grid.SetCol(1);
        }
        return;
    }
    if (key == QLatin1Char('0')) {
        if (text.isEmpty())
            key = QChar(0);
    } else if (key != QLatin1Char('\b') && !IsDigit(key, '1')) {
        key = QChar(0);
    }

    if (IsDigit(key, '0')) {
        const QString number = text + key;
        bool ok = false;
        const int value = number.toInt(&ok);
        if (!ok) {
            key = QChar(0);
            throw Exception(QStringLiteral("'%1' は整数ではありません").arg(number));
        }
        if (value > game.Highest())
            key = QChar(0);
    }
}
