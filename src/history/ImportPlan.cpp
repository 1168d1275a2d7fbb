// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ImportPlan.h"

#include "store/PreservateData.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The set of a draw's numbers as bits (bit n for number n), the same for any order. 0 for a row
// that cannot equal a draw of the game: a number outside 1 to 63, a number twice, a wrong count.
quint64 NumberSet(const int* numbers, int size, const TGame& game) {
    if (size != game.Count())
        return 0;
    quint64 set = 0;
    for (int i = 0; i < size; ++i) {
        const int n = numbers[i];
        if (n < 1 || n > 63 || ((set >> n) & 1u))
            return 0;
        set |= quint64(1) << n;
    }
    return set;
}

quint64 NumberSet(const TDraw& draw) {
    int numbers[TGame::MaxCount] = {};
    for (int i = 0; i < draw.Game->Count(); ++i)
        numbers[i] = draw.Numbers[i];
    return NumberSet(numbers, draw.Game->Count(), *draw.Game);
}

// What tells a draw from another with the same numbers: its draw number, else its date, else its
// line.
QPair<int, qint64> Identity(const TDraw& draw) {
    if (draw.Number > 0)
        return {0, draw.Number};
    if (draw.Date.isValid())
        return {1, draw.Date.toJulianDay()};
    return {2, draw.Line};
}

} // namespace

const TGameImport& TImportPlan::For(const TGame& game) const {
    return game == TGame::Loto6() ? Loto6 : MiniLoto;
}

int TImportPlan::NewCount() const {
    return static_cast<int>(Loto6.NewDraws.size() + MiniLoto.NewDraws.size());
}

TGameImport PlanGameImport(const TGame& game, const QVector<TDraw>& draws, const TPastRows& rows) {
    TGameImport result;
    result.Game = &game;

    QVector<TDraw> ordered;
    bool allNumbered = true;
    bool allDated = true;
    for (const TDraw& draw : draws) {
        if (draw.Game != &game)
            continue;
        ordered.append(draw);
        allNumbered = allNumbered && draw.Number > 0;
        allDated = allDated && draw.Date.isValid();
    }
    if (allNumbered)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const TDraw& a, const TDraw& b) { return a.Number < b.Number; });
    else if (allDated)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const TDraw& a, const TDraw& b) { return a.Date < b.Date; });

    QHash<quint64, int> inTable;
    for (const QVector<int>& row : rows) {
        const quint64 set = NumberSet(row.constData(), static_cast<int>(row.size()), game);
        if (set != 0)
            ++inTable[set];
    }

    QSet<QPair<quint64, QPair<int, qint64>>> seen;
    for (const TDraw& draw : ordered) {
        const quint64 set = NumberSet(draw);
        if (seen.contains({set, Identity(draw)})) {
            ++result.Repeated;
            continue;
        }
        seen.insert({set, Identity(draw)});
        const auto present = inTable.find(set);
        if (present != inTable.end() && present.value() > 0) {
            --present.value();
            ++result.Present;
            continue;
        }
        result.NewDraws.append(draw);
    }
    return result;
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TPastRows& loto6Rows,
                       const TPastRows& miniLotoRows) {
    TImportPlan plan;
    plan.Loto6 = PlanGameImport(TGame::Loto6(), parsed.Draws, loto6Rows);
    plan.MiniLoto = PlanGameImport(TGame::MiniLoto(), parsed.Draws, miniLotoRows);
    plan.Rejected = parsed.Rejected;
    plan.RejectedCount = parsed.RejectedCount;
    return plan;
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TPreservateData& store) {
    return PlanImport(parsed, StoredRows(store, TGame::Loto6()),
                      StoredRows(store, TGame::MiniLoto()));
}

TPastRows StoredRows(const TPreservateData& store, const TGame& game) {
    TPastRows rows;
    const int count = store.Count(game);
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        QVector<int> row(game.Count());
        store.Get(game, i, row.data());
        rows.append(row);
    }
    return rows;
}

void ApplyImport(const TImportPlan& plan, TPreservateData& store) {
    for (const TGameImport* import : {&plan.Loto6, &plan.MiniLoto}) {
        for (const TDraw& draw : import->NewDraws) {
            int numbers[TGame::MaxCount] = {};
            for (int i = 0; i < import->Game->Count(); ++i)
                numbers[i] = draw.Numbers[i];
            store.Add(*import->Game, numbers);
        }
    }
}
