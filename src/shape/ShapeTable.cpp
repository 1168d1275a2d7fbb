// SPDX-License-Identifier: GPL-3.0-or-later
#include "shape/ShapeTable.h"

#include <algorithm>
#include <vector>

namespace {

// Bits 1 to highest.
quint64 RangeMask(int highest) {
    return highest >= 63 ? ~quint64(1) : (quint64(1) << (highest + 1)) - 2;
}

// The count goes through the combinations depth first with the numbers in ascending order. Each
// combination adds one to a dense array with one cell per possible set of values; the cell's
// place is a sum of one term per shape (value - lowest value) * stride, the sum's stride 1.
// Sum, odd, small and previous add up number by number, so each number carries its own part of
// the place (Weight); a consecutive pair adds its stride; the largest group sharing a last digit
// is known at the last number only.
class TCounter {
public:
    TCounter(const int* pool, int poolSize, int k, std::vector<quint32>& cells,
             const std::function<bool()>& goOn)
        : FPool(pool), FPoolSize(poolSize), FK(k), FCells(cells.data()), FGoOn(goOn) {}

    qint64 Weight[ShapeMaxNumber] = {};
    int Digit[ShapeMaxNumber] = {};
    qint64 ConsecutiveStride = 0;
    qint64 DigitStride = 0;

    // Counts every combination that holds the numbers chosen so far (depth of them, the last
    // being `last`), with more numbers from pool[from] on. place: the part of the cell's place
    // that the chosen numbers make; largest: their largest group sharing a last digit. False
    // when goOn stopped the count.
    bool Descend(int depth, int from, qint64 place, int last, int largest) {
        if (depth == FK - 1) {
            for (int i = from; i < FPoolSize; ++i) {
                const int value = FPool[i];
                const int group = std::max(largest, FGroups[Digit[i]] + 1);
                ++FCells[place + Weight[i] + (value == last + 1 ? ConsecutiveStride : 0) +
                         group * DigitStride];
            }
            return true;
        }
        for (int i = from; i <= FPoolSize - (FK - depth); ++i) {
            if (depth <= 1 && FGoOn && !FGoOn())
                return false;
            const int value = FPool[i];
            const int group = ++FGroups[Digit[i]];
            const bool goOn = Descend(
                depth + 1, i + 1, place + Weight[i] + (value == last + 1 ? ConsecutiveStride : 0),
                value, std::max(largest, group));
            --FGroups[Digit[i]];
            if (!goOn)
                return false;
        }
        return true;
    }

private:
    const int* FPool;
    int FPoolSize;
    int FK;
    quint32* FCells;
    const std::function<bool()>& FGoOn;
    int FGroups[10] = {};
};

} // namespace

TShapeTable TShapeTable::Count(int k, int highest, quint64 candidates, quint64 previous,
                               const std::function<bool()>& goOn) {
    TShapeTable table;
    table.FK = k;
    table.FHighest = highest;
    if (k < 1 || k > ShapeMaxCount || highest < k || highest > ShapeMaxNumber) {
        // Nothing to count: a complete table without combinations.
        table.FK = 0;
        table.FHighest = 0;
        table.FComplete = true;
        return table;
    }
    table.FCandidates = candidates & RangeMask(highest);
    table.FPrevious = previous & RangeMask(highest);

    int pool[ShapeMaxNumber];
    int poolSize = 0;
    for (int number = 1; number <= highest; ++number) {
        if ((table.FCandidates >> number) & 1u)
            pool[poolSize++] = number;
    }
    if (poolSize < k) {
        table.FComplete = true;
        return table;
    }

    // The cells: one per value of each shape within its span, the sum varying fastest.
    std::array<TShapeSpan, ShapeCount> spans;
    std::array<qint64, ShapeCount> strides;
    qint64 cellCount = 1;
    qint64 origin = 0;
    for (TShape shape : AllShapes) {
        const int s = int(shape);
        spans[s] = ShapeSpan(shape, k, highest);
        strides[s] = cellCount;
        origin -= spans[s].Low * cellCount;
        cellCount *= spans[s].Size();
    }
    std::vector<quint32> cells(std::size_t(cellCount), 0);

    TCounter counter(pool, poolSize, k, cells, goOn);
    const int smallLimit = SmallLimit(highest);
    for (int i = 0; i < poolSize; ++i) {
        const int value = pool[i];
        counter.Weight[i] = value * strides[int(TShape::Sum)] +
                            (value & 1) * strides[int(TShape::Odd)] +
                            (value <= smallLimit ? strides[int(TShape::Small)] : 0) +
                            ((table.FPrevious >> value) & 1u ? strides[int(TShape::Previous)] : 0);
        counter.Digit[i] = value % 10;
    }
    counter.ConsecutiveStride = strides[int(TShape::Consecutive)];
    counter.DigitStride = strides[int(TShape::LastDigit)];
    if (!counter.Descend(0, 0, origin, -2, 0))
        return TShapeTable();

    for (qint64 place = 0; place < cellCount; ++place) {
        const quint32 count = cells[std::size_t(place)];
        if (count == 0)
            continue;
        TEntry entry;
        entry.Count = count;
        qint64 rest = place;
        for (int s = ShapeCount - 1; s >= 0; --s) {
            entry.Values[s] = quint16(rest / strides[s] + spans[s].Low);
            rest %= strides[s];
        }
        table.FEntries.append(entry);
        table.FTotal += count;
    }
    table.FComplete = true;
    return table;
}

bool TShapeTable::IsFor(int k, int highest, quint64 candidates, quint64 previous) const {
    return FComplete && FK == k && FHighest == highest &&
           FCandidates == (candidates & RangeMask(highest)) &&
           FPrevious == (previous & RangeMask(highest));
}

qint64 TShapeTable::PassCount(const TShapeFilter& filter) const {
    // Per shape the lowest value that passes and how far above it values still pass. Values lie
    // within 0 to 65535, so a range is cut to that first.
    std::array<int, ShapeCount> low{};
    std::array<quint32, ShapeCount> width{};
    for (TShape shape : AllShapes) {
        const int s = int(shape);
        low[s] = 0;
        width[s] = 65535;
        if (!filter.IsOn(shape))
            continue;
        const TShapeSpan range = filter.Range(shape);
        if (range.High < 0 || range.Low > 65535)
            return 0;
        low[s] = std::max(range.Low, 0);
        width[s] = quint32(std::min(range.High, 65535) - low[s]);
    }
    qint64 passing = 0;
    for (const TEntry& entry : FEntries) {
        // One comparison for both ends: below the lowest value wraps round to a large one.
        bool passes = true;
        for (int s = 0; s < ShapeCount; ++s)
            passes &= quint32(entry.Values[s] - low[s]) <= width[s];
        passing += passes ? entry.Count : 0;
    }
    return passing;
}

TShapeDistribution TShapeTable::Distribution(TShape shape) const {
    TShapeDistribution d;
    if (FK == 0)
        return d;
    const TShapeSpan span = ShapeSpan(shape, FK, FHighest);
    d.Low = span.Low;
    d.Counts.resize(span.Size());
    for (const TEntry& entry : FEntries)
        d.Counts[entry.Values[std::size_t(shape)] - span.Low] += entry.Count;
    return d;
}

namespace {

// Depth-first through the combinations of k of the pool in ascending order, stopping at the
// first that passes.
bool AnyPasses(const TShapeMatcher& matcher, const int* pool, int poolSize, int k, int* chosen,
               int depth, int from) {
    if (depth == k)
        return matcher.Passes(chosen, k);
    for (int i = from; i <= poolSize - (k - depth); ++i) {
        chosen[depth] = pool[i];
        if (AnyPasses(matcher, pool, poolSize, k, chosen, depth + 1, i + 1))
            return true;
    }
    return false;
}

} // namespace

bool AnyCombinationPasses(const TShapeFilter& filter, int k, int highest, quint64 numbers,
                          quint64 previous) {
    int pool[ShapeMaxNumber];
    int poolSize = 0;
    for (int number = 1; number <= ShapeMaxNumber; ++number) {
        if ((numbers >> number) & 1u)
            pool[poolSize++] = number;
    }
    if (k < 1 || k > ShapeMaxCount || poolSize < k)
        return false;
    if (highest >= k && highest <= ShapeMaxNumber && (numbers & ~RangeMask(highest)) == 0)
        return TShapeTable::Count(k, highest, numbers, previous).PassCount(filter) > 0;
    const TShapeMatcher matcher(filter, highest, previous);
    int chosen[ShapeMaxCount];
    return AnyPasses(matcher, pool, poolSize, k, chosen, 0, 0);
}
