// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ExportDraws.h"

#include "csv/CsvWriter.h"

QStringList PastDrawsHeader(const TGame& game) {
    QStringList header{QStringLiteral("回")};
    for (int i = 1; i <= game.Count(); ++i)
        header.append(QStringLiteral("第%1数字").arg(i));
    return header;
}

QByteArray PastDrawsCsv(const TPastRows& rows, const TGame& game) {
    QList<QStringList> lines;
    lines.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        QStringList line{QString::number(r + 1)};
        for (int n : rows[r])
            line.append(QString::number(n));
        lines.append(line);
    }
    return CsvDocument(PastDrawsHeader(game), lines);
}

QString ExportFileName(const TGame& game) {
    return game.Name() + QStringLiteral(".csv");
}

QString ExportFileFilter() {
    return QStringLiteral("CSV ファイル (*.csv)");
}
