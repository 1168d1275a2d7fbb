// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelLines.h"

#include "Exception.h"
#include "csv/CsvWriter.h"
#include "game/Game.h"
#include "results/CheckDisplay.h"
#include "results/PrizeCheck.h"

#include <QStringList>
#include <algorithm>

namespace {

// Each number as plain decimal text, shared by the copy and the CSV.
QStringList LineFields(const std::vector<int>& line) {
    QStringList fields;
    for (const int number : line)
        fields << QString::number(number);
    return fields;
}

} // namespace

QString WheelLinesText(const TWheelLines& lines, QList<int> places) {
    const int count = static_cast<int>(lines.size());
    if (places.isEmpty())
        for (int place = 0; place < count; ++place)
            places << place;
    places.erase(std::remove_if(places.begin(), places.end(),
                                [count](int place) { return place < 0 || place >= count; }),
                 places.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    QString text;
    for (const int place : places)
        text += LineFields(lines[static_cast<std::size_t>(place)]).join(QLatin1Char('\t')) +
                QLatin1Char('\n');
    return text;
}

QByteArray WheelLinesCsv(const TWheelLines& lines, int k) {
    // The heading comes from k, not from the lines, so an empty wheel still gets No1 to Nok.
    QStringList header;
    for (int i = 1; i <= k; ++i)
        header << QStringLiteral("No") + QString::number(i);
    QList<QStringList> rows;
    for (const std::vector<int>& line : lines)
        rows << LineFields(line);
    return CsvDocument(header, rows);
}

QString WheelExportFileName(const TGame& game) {
    return QStringLiteral("組合せ保証_") + game.Name() + QStringLiteral(".csv");
}

QVector<quint64> WheelLineBits(const TWheelLines& lines) {
    // One bit set per line, in line order, so the check's grades and marks index the same rows as
    // the grid.
    QVector<quint64> bits;
    bits.reserve(static_cast<int>(lines.size()));
    for (const std::vector<int>& line : lines)
        bits << NumberBits(line.data(), static_cast<int>(line.size()));
    return bits;
}

TResultTable::TShownCheck WheelDrawCheck(const TGame& game, const TWheelLines& lines,
                                         const TWinningDraw& draw) {
    return ShownDrawCheck(game, CheckAgainstDraw(game, WheelLineBits(lines), draw), draw);
}

TResultTable::TShownCheck WheelHistoryCheck(const TGame& game, const TWheelLines& lines,
                                            const TPastRows& rows, const QVector<int>& tableRows) {
    // Only the draws PastDrawsOf returns are checked and counted; with none there would be nothing
    // to check, so the check fails with an Exception instead.
    const QVector<TPastDraw> pastDraws = PastDrawsOf(rows, tableRows);
    if (pastDraws.isEmpty())
        throw Exception(QStringLiteral("過去のデータに、数字がすべてそろった回がありません。"));
    return ShownHistoryCheck(game, CheckAgainstPastDraws(game, WheelLineBits(lines), pastDraws),
                             pastDraws.size());
}
