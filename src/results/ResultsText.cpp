// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsText.h"

#include "calc/ResultTable.h"
#include "csv/CsvWriter.h"
#include "tables/StringGridAccess.h"

#include <QStringList>
#include <algorithm>

namespace {

// The rows within 1 to rowCount - 1, ascending, each once.
QList<int> TableOrder(QList<int> rows, int rowCount) {
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [rowCount](int row) { return row < 1 || row >= rowCount; }),
               rows.end());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The number and count cells of a listed row.
QStringList ResultFields(const TResultTable& table, int row) {
    QStringList fields;
    for (int col = 1; col <= table.CountCol(); ++col)
        fields << table.Cell(col, row);
    return fields;
}

bool IsListed(const TResultTable& table, int row) {
    int numbers[TGame::MaxCount];
    return table.Combination(row, numbers);
}

} // namespace

QString ResultRowsText(const TResultTable& table, const QList<int>& rows) {
    QString text;
    for (int row : TableOrder(rows, table.GridRowCount())) {
        if (IsListed(table, row))
            text += ResultFields(table, row).join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QString PastRowsText(const TGridReader& dataGrid, const QList<int>& rows) {
    QString text;
    for (int row : TableOrder(rows, dataGrid.RowCount())) {
        QStringList fields;
        bool empty = true;
        for (int col = 1; col < dataGrid.ColCount(); ++col) {
            fields << dataGrid.Cells(col, row);
            empty = empty && fields.last().isEmpty();
        }
        if (!empty)
            text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QByteArray ResultCsv(const TResultTable& table) {
    QStringList header;
    for (int col = 1; col <= table.CountCol(); ++col)
        header << table.Cell(col, 0);
    if (table.HasCheck())
        header << table.Cell(table.CountCol() + 1, 0);
    QList<QStringList> lines;
    for (int row = 1; row < table.GridRowCount(); ++row) {
        if (!IsListed(table, row))
            continue;
        QStringList fields = ResultFields(table, row);
        if (table.HasCheck())
            fields << table.Cell(table.CountCol() + 1, row);
        lines << fields;
    }
    return CsvDocument(header, lines);
}
