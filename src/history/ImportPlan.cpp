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

quint64 NumberSet(const TDraw& draw, const TGame& game) {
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
    return static_cast<int>(std::count_if(NewDraws.begin(), NewDraws.end(), [](const TDraw& d) {
        return d.Doubtful && !d.Ambiguous();
    }));
}

int TGameImport::AmbiguousCount() const {
    return static_cast<int>(std::count_if(NewDraws.begin(), NewDraws.end(),
                                          [](const TDraw& d) { return d.Ambiguous(); }));
}

const TGameImport& TImportPlan::For(const TGame& game) const {
    static const TGameImport none;
    for (const TGameImport& import : Games) {
        if (import.Game == &game)
            return import;
    }
    return none;
}

int TImportPlan::NewCount() const {
    qsizetype count = 0;
    for (const TGameImport& import : Games)
        count += import.NewDraws.size();
    return static_cast<int>(count);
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

TGameRowSets StoredRowSets(const TPreservateData& store) {
    TGameRowSets sets;
    for (const TGame* game : TGame::All())
        sets.insert(game, StoredRowSets(store, *game));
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
        if (!draw.CanBe(game))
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
            const quint64 set = NumberSet(draw, game);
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

TImportPlan PlanImport(const TParsedDraws& parsed, const TGameRowSets& rows,
                       const TKeepGoing& keepGoing) {
    TImportPlan plan;
    for (const TGame* game : TGame::All())
        plan.Games.append(PlanGameImport(*game, parsed.Draws, rows.value(game), keepGoing));
    plan.Rejected = parsed.Rejected;
    plan.RejectedCount = parsed.RejectedCount;
    return plan;
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TGamePastRows& rows) {
    TGameRowSets sets;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        sets.insert(it.key(), RowSets(it.value(), *it.key()));
    return PlanImport(parsed, sets);
}

TImportPlan PlanImport(const TParsedDraws& parsed, const TPreservateData& store) {
    return PlanImport(parsed, StoredRowSets(store));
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
    for (const TGameImport& import : plan.Games) {
        const TGame& game = *import.Game;
        const TGameChoice chosen = choice.For(game);
        for (const TDraw& draw : import.NewDraws) {
            const bool wanted = draw.Ambiguous() ? chosen.Ambiguous
                                : draw.Doubtful  ? chosen.Doubtful
                                                 : chosen.Certain;
            if (!wanted)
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
