// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// CSV files that the program writes (past draws, listed combinations, number statistics): UTF-8
// with a byte order mark, so that a spreadsheet on the player's desktop reads the Japanese
// headings right, one record a line, lines ended by CR LF.

// A field as CSV writes it: quoted, with its quotes doubled, when it holds a comma, a quote, a line
// break or leading or trailing blanks; otherwise as it is.
QString CsvField(const QString& field);

// The whole file: the byte order mark, the heading line and the rows.
QByteArray CsvDocument(const QStringList& header, const QList<QStringList>& rows);

// Writes the bytes to path through a temporary file that replaces the old file only once it is
// complete. Throws Exception "ファイル %1 に書き込めません。" with the full path when it fails.
void WriteCsvFile(const QString& path, const QByteArray& bytes);
