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
    const TGame& game = *draw.Game();
    int numbers[TGame::MaxCount] = {};
    for (int i = 0; i < game.Count(); ++i)
        numbers[i] = draw.Numbers[i];
    return NumberSet(numbers, game.Count(), game);
}

// What tells a draw from another with the same numbers: its draw number, else its date, else its
// line; the kind in the top bits.
qint64 Identity(const TDraw& draw) {
    if (draw.Number > 0)
        return draw.Number;
    if (draw.Date().isValid())
        return (qint64(1) << 60) | (draw.Date().toJulianDay() & 0xFFFFFFFFFF);
    return (qint64(2) << 60) | draw.Line;
}

// How many draws go by between two looks at whether the merge goes on.
constexpr int DrawsBetweenLooks = 1 << 16;

} // namespace

int TGameImport::DoubtfulCount() const {
    return static_cast<int>(
        std::count_if(NewDraws.begin(), NewDraws.end(), [](const TDraw& d) { return d.Doubtful; }));
}

const TGameImport& TImportPlan::For(const TGame& game) const {
    return game == TGame::Loto6() ? Loto6 : MiniLoto;
}

int TImportPlan::NewCount() const {
    return static_cast<int>(Loto6.NewDraws.size() + MiniLoto.NewDraws.size());
}

TRowSets RowSets(const TPastRows& rows, const TGame& game) {
    TRowSets sets;
    sets.reserve(rows.size());
    for (const QVector<int>& row : rows)
        sets.append(NumberSet(row.constData(), static_cast<int>(row.size()), game));
    return sets;
}

TRowSets StoredRowSets(const TPreservateData& store, const TGame& game) {
    TRowSets sets;
    const int count = store.Count(game);
    sets.reserve(count);
    int numbers[TGame::MaxCount] = {};
    for (int i = 0; i < count; ++i) {
        store.Get(game, i, numbers);
        sets.append(NumberSet(numbers, game.Count(), game));
    }
    return sets;
}

TGameImport PlanGameImport(const TGame& game, const QVector<TDraw>& draws, const TRowSets& rows,
                           const TKeepGoing& keepGoing) {
    TGameImport result;
    result.Game = &game;
    const auto goOn = [&](qsizetype done) {
        return done % DrawsBetweenLooks != 0 || !keepGoing || keepGoing();
    };

    // The draws of the game as indices, in the order they are appended.
    QVector<qint32> ordered;
    bool allNumbered = true;
    bool allDated = true;
    for (qsizetype i = 0; i < draws.size(); ++i) {
        const TDraw& draw = draws[i];
        if (draw.Game() != &game)
            continue;
        ordered.append(static_cast<qint32>(i));
        allNumbered = allNumbered && draw.Number > 0;
        allDated = allDated && draw.Date().isValid();
    }
    if (allNumbered)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](qint32 a, qint32 b) { return draws[a].Number < draws[b].Number; });
    else if (allDated)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&](qint32 a, qint32 b) { return draws[a].Date() < draws[b].Date(); });

    QHash<quint64, int> inTable;
    inTable.reserve(rows.size());
    for (quint64 set : rows) {
        if (set != 0)
            ++inTable[set];
    }

    // Ordinary lines first, so that a doubtful line never takes the place of a draw in the
    // table; the new draws keep the order above.
    QSet<QPair<quint64, qint64>> seen;
    seen.reserve(ordered.size());
    QVector<bool> added(ordered.size(), false);
    for (bool doubtful : {false, true}) {
        for (qsizetype k = 0; k < ordered.size(); ++k) {
            if (!goOn(k))
                return result;
            const TDraw& draw = draws[ordered[k]];
            if (draw.Doubtful != doubtful)
                continue;
            const quint64 set = NumberSet(draw);
            const QPair<quint64, qint64> key(set, Identity(draw));
            if (seen.contains(key)) {
                ++result.Repeated;
                continue;
            }
            seen.insert(key);
            const auto present = inTable.find(set);
            if (present != inTable.end() && present.value() > 0) {
                --present.value();
                ++result.Present;
                continue;
            }
            added[k] = true;
        }
    }
    result.NewDraws.reserve(std::count(added.begin(), added.end(), true));
    for (qsizetype k = 0; k < ordered.size(); ++k) {
        if (added[k])
            result.NewDraws.append(draws[ordered[k]]);
    }
    return result;
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TRowSets& loto6Rows,
                       const TRowSets& miniLotoRows, const TKeepGoing& keepGoing) {
    TImportPlan plan;
    plan.Loto6 = PlanGameImport(TGame::Loto6(), parsed.Draws, loto6Rows, keepGoing);
    plan.MiniLoto = PlanGameImport(TGame::MiniLoto(), parsed.Draws, miniLotoRows, keepGoing);
    plan.Rejected = parsed.Rejected;
    plan.RejectedCount = parsed.RejectedCount;
    return plan;
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TPastRows& loto6Rows,
                       const TPastRows& miniLotoRows) {
    return PlanImport(parsed, RowSets(loto6Rows, TGame::Loto6()),
                      RowSets(miniLotoRows, TGame::MiniLoto()));
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TPreservateData& store) {
    return PlanImport(parsed, StoredRowSets(store, TGame::Loto6()),
                      StoredRowSets(store, TGame::MiniLoto()));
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

int ApplyImport(const TImportPlan& plan, TPreservateData& store, const TImportChoice& choice) {
    int added = 0;
    for (const TGameImport* import : {&plan.Loto6, &plan.MiniLoto}) {
        const TGame& game = *import->Game;
        const TGameChoice& chosen = choice.For(game);
        for (const TDraw& draw : import->NewDraws) {
            if (!(draw.Doubtful ? chosen.Doubtful : chosen.Certain))
                continue;
            int numbers[TGame::MaxCount] = {};
            for (int i = 0; i < game.Count(); ++i)
                numbers[i] = draw.Numbers[i];
            store.Add(game, numbers);
            ++added;
        }
    }
    return added;
}
