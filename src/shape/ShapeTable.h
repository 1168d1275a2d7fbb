// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shape/ShapeDistribution.h"
#include "shape/ShapeFilter.h"

#include <QMetaType>
#include <QVector>
#include <QtGlobal>

#include <functional>

// Every combination of k of the candidates, counted by the six values of its shape: one entry
// per distinct set of values that occurs, with how many combinations have it. Built once for a
// game, a set of candidates and a newest past draw; then the count of combinations that pass a
// filter is a scan of the entries (some tens of thousands for Loto 6), not of the 6,096,454
// combinations.
//
// A value: copies share the entries.
class TShapeTable {
public:
    // The values of one entry and its combinations.
    struct TEntry {
        std::array<quint16, ShapeCount> Values{};
        quint32 Count = 0;
    };

    // No combination: k 0, nothing complete.
    TShapeTable() = default;

    // Goes through every combination of k of the candidates within 1 to highest (1 <= k <=
    // ShapeMaxCount, k <= highest <= ShapeMaxNumber; outside that the table is complete and
    // empty, with k and highest 0). candidates: bit v for candidate v, as
    // TCandidates::CandidateMask() has them; bits outside 1 to highest are left out. previous:
    // the newest complete past draw (0 when there is none). goOn, when given, is asked now and
    // then (some thousand times for Loto 6); when it answers false the count stops and the table
    // returned is not complete.
    static TShapeTable Count(int k, int highest, quint64 candidates, quint64 previous,
                             const std::function<bool()>& goOn = {});

    // False for a table whose count was stopped or never made; such a table holds nothing.
    bool IsComplete() const { return FComplete; }
    int K() const { return FK; }
    int Highest() const { return FHighest; }
    // The candidates within 1 to highest, and the past draw, it was counted for.
    quint64 Candidates() const { return FCandidates; }
    quint64 Previous() const { return FPrevious; }
    // Whether the table was counted for this game, these candidates and this draw.
    bool IsFor(int k, int highest, quint64 candidates, quint64 previous) const;

    // The combinations of the candidates, and of the whole game, C(highest, k).
    qint64 Total() const { return FTotal; }
    qint64 GameTotal() const { return FK > 0 ? Binomial(FHighest, FK) : 0; }

    const QVector<TEntry>& Entries() const { return FEntries; }
    // How many combinations of the candidates pass the filter.
    qint64 PassCount(const TShapeFilter& filter) const;
    // The distribution of the shape over the combinations of the candidates, over its span.
    TShapeDistribution Distribution(TShape shape) const;

private:
    int FK = 0;
    int FHighest = 0;
    quint64 FCandidates = 0;
    quint64 FPrevious = 0;
    qint64 FTotal = 0;
    bool FComplete = false;
    QVector<TEntry> FEntries;
};

// Whether some combination of k of the numbers in `numbers` (a mask of numbers within 1 to 63)
// passes the filter, previous being the newest complete past draw: the check before a filtered
// run, whose draws would never end otherwise. Numbers within 1 to highest are counted by a
// TShapeTable (some tens of milliseconds for Loto 6); a number above highest, which only the
// weighted list of a game can hold, makes it go through the combinations one by one, up to the
// first that passes.
bool AnyCombinationPasses(const TShapeFilter& filter, int k, int highest, quint64 numbers,
                          quint64 previous);

Q_DECLARE_METATYPE(TShapeTable)
