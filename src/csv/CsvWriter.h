// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// CSV files that the program writes (past draws, listed combinations, number statistics): UTF-8
// with a byte order mark, so that a spreadsheet on the player's desktop reads the Japanese
// headings right, one record a line, lines ended by CR LF. They are written to disk by the
// export (history/ExportFile.h), whose checked writer lives in a higher layer.

// A field as CSV writes it: quoted, with its quotes doubled, when it holds a comma, a quote, a line
// break or leading or trailing blanks; otherwise as it is.
QString CsvField(const QString& field);

// The whole file: the byte order mark, the heading line and the rows.
QByteArray CsvDocument(const QStringList& header, const QList<QStringList>& rows);
