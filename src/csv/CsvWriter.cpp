// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/CsvWriter.h"

QString CsvField(const QString& field) {
    const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')) ||
                       (!field.isEmpty() && (field.front().isSpace() || field.back().isSpace()));
    if (!quote)
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

void AppendLine(QString& text, const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += CsvField(fields[i]);
    }
    text += QStringLiteral("\r\n");
}

} // namespace

QByteArray CsvDocument(const QStringList& header, const QList<QStringList>& rows) {
    QString text;
    AppendLine(text, header);
    for (const QStringList& row : rows)
        AppendLine(text, row);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
