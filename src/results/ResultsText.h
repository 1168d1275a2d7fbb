// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TGridReader;
class TResultTable;

// The tables as text for the clipboard and as a CSV file, in the forms a spreadsheet takes.
// Rows are grid rows (1 onwards); a selection may name them in any order and more than once:
// they are taken once each, in table order.

// The rows of the result table, one listed combination a line: its numbers and then its count,
// separated by tabs, each line ended by a line feed. Rows that list no combination are left out.
QString ResultRowsText(const TResultTable& table, const QList<int>& rows);

// The rows of the past-data table, one a line: the cells of its number columns separated by tabs
// (an empty cell stays empty between its tabs), each line ended by a line feed. Rows with every
// number cell empty are left out.
QString PastRowsText(const TGridReader& dataGrid, const QList<int>& rows);

// Every listed combination of the result table as a CSV file (see CsvDocument): the heading
// No1,…,No{k},出現回数, then one line a combination with its numbers and count; with a check
// shown, a last column 等級 with the text the table shows.
QByteArray ResultCsv(const TResultTable& table);
