// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/OrbitSearch.h"

#include "wheel/SubsetRanks.h"
#include "wheel/WheelMath.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace {

// Groups of more elements than this are not used: sorting a set into its orbit takes a pass over
// the elements.
constexpr std::size_t MostElements = 400;
// Sorting the lines into orbits takes a look at each line and at the t-sets of the least line of
// each orbit; cells where that comes to more than a quarter of this are left out.
constexpr qint64 MostWork = 40000000;
// An orbit that a step took out may not come back for 1 to 1 + TabuSpan steps.
constexpr int TabuSpan = 3;
// A weight beyond which all weights are halved.
constexpr int HeaviestWeight = 1 << 20;

using TPermutation = std::vector<int>;

int Gcd(int a, int b) {
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// The order of a modulo m, for a unit a.
int Order(int a, int m) {
    int order = 1;
    for (int power = a % m; power != 1 % m; power = power * a % m)
        ++order;
    return order;
}

std::vector<TPermutation> Generators(int v, const TPointGroup& group) {
    const int m = group.M;
    TPermutation shift(static_cast<std::size_t>(v)), scale(shift), turn(shift);
    std::iota(shift.begin(), shift.end(), 0);
    std::iota(scale.begin(), scale.end(), 0);
    std::iota(turn.begin(), turn.end(), 0);
    for (int c = 0; c < group.Copies; ++c)
        for (int x = 0; x < m; ++x) {
            const int index = c * m + x;
            const std::size_t at = static_cast<std::size_t>(index);
            shift[at] = c * m + (x + 1) % m;
            scale[at] = c * m + group.Multiplier * x % m;
            turn[at] = (c + 1) % group.Copies * m + x;
        }
    std::vector<TPermutation> generators = {shift};
    if (group.Multiplier % m != 1)
        generators.push_back(scale);
    if (group.TurnCopies && group.Copies > 1)
        generators.push_back(turn);
    return generators;
}

} // namespace

std::vector<TPointGroup> CandidateGroups(int v) {
    std::vector<TPointGroup> groups;
    for (int fixed = 0; fixed <= 3; ++fixed) {
        const int n = v - fixed;
        // Cycles of 3 indices or more; one cycle with two or more fixed points rarely gives a
        // small covering.
        for (int copies = 1; copies <= n / 3; ++copies) {
            if (n % copies != 0 || (copies == 1 && fixed >= 2))
                continue;
            const int m = n / copies;
            std::vector<int> orders;
            for (int a = 1; a < m; ++a) {
                if (Gcd(a, m) != 1)
                    continue;
                const int order = Order(a, m);
                // One multiplier for each order: the subgroups of a cyclic group of units are
                // one for each order; for other moduli this picks the first.
                if (std::find(orders.begin(), orders.end(), order) != orders.end())
                    continue;
                orders.push_back(order);
                groups.push_back({m, copies, a, false});
                // With m and the copies coprime, turning the copies makes a single cycle.
                if (copies > 1 && Gcd(m, copies) != 1)
                    groups.push_back({m, copies, a, true});
            }
        }
    }
    return groups;
}

TOrbitSearch::TOrbitSearch(int v, int k, int t, const TPointGroup& group, quint64 seed)
    : FV(v), FK(k), FT(t), FRandom(seed) {
    if (group.M < 2 || group.Copies * group.M > v || Gcd(group.Multiplier, group.M) != 1)
        return;
    BuildGroup(group);
    if (FElements == 0 || !BuildOrbits()) {
        FColumnMasks.clear();
        return;
    }
    const std::size_t columns = FColumnMasks.size();
    FScores.assign(columns, 0);
    FTabuUntil.assign(columns, 0);
    FCount.assign(static_cast<std::size_t>(FRows), 0);
    FOwners.assign(static_cast<std::size_t>(FRows), 0);
    FWeights.assign(static_cast<std::size_t>(FRows), 1);
    FUncoveredAt.assign(static_cast<std::size_t>(FRows), 0);
    for (int row = 0; row < FRows; ++row) {
        FUncoveredAt[static_cast<std::size_t>(row)] = row;
        FUncovered.push_back(row);
    }
    Rescore();
}

void TOrbitSearch::BuildGroup(const TPointGroup& group) {
    const std::vector<TPermutation> generators = Generators(FV, group);
    TPermutation identity(static_cast<std::size_t>(FV));
    std::iota(identity.begin(), identity.end(), 0);
    std::set<TPermutation> seen = {identity};
    std::vector<TPermutation> elements = {identity};
    for (std::size_t i = 0; i < elements.size(); ++i)
        for (const TPermutation& generator : generators) {
            TPermutation product(static_cast<std::size_t>(FV));
            for (std::size_t x = 0; x < product.size(); ++x)
                product[x] = generator[static_cast<std::size_t>(elements[i][x])];
            if (seen.insert(product).second) {
                if (elements.size() >= MostElements)
                    return;
                elements.push_back(std::move(product));
            }
        }
    FElements = elements.size();
    for (const TPermutation& generator : generators)
        FGenerators.push_back(static_cast<std::size_t>(
            std::find(elements.begin(), elements.end(), generator) - elements.begin()));
    FByteImages.assign(FElements * 4 * 256, 0);
    for (std::size_t e = 0; e < FElements; ++e)
        for (int byte = 0; byte < 4; ++byte)
            for (int value = 0; value < 256; ++value) {
                quint32 image = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int index = byte * 8 + bit;
                    if ((value >> bit & 1) != 0 && index < FV)
                        image |= quint32(1) << elements[e][static_cast<std::size_t>(index)];
                }
                FByteImages[(e * 4 + static_cast<std::size_t>(byte)) * 256 +
                            static_cast<std::size_t>(value)] = image;
            }
}

quint32 TOrbitSearch::Apply(std::size_t element, quint32 set) const {
    const quint32* table = FByteImages.data() + element * 4 * 256;
    return table[set & 0xFF] | table[256 + (set >> 8 & 0xFF)] | table[512 + (set >> 16 & 0xFF)] |
           table[768 + (set >> 24)];
}

bool TOrbitSearch::IsLeast(quint32 set) const {
    for (std::size_t e = 1; e < FElements; ++e)
        if (Apply(e, set) < set)
            return false;
    return true;
}

std::vector<quint32> TOrbitSearch::Images(quint32 set) const {
    std::vector<quint32> images;
    images.reserve(FElements);
    for (std::size_t e = 0; e < FElements; ++e)
        images.push_back(Apply(e, set));
    std::sort(images.begin(), images.end());
    images.erase(std::unique(images.begin(), images.end()), images.end());
    return images;
}

bool TOrbitSearch::BuildOrbits() {
    // Each line is mapped until an element makes it smaller, which takes one or two for most,
    // and all of them for the least of each orbit.
    if (Binomial(FV, FK) > MostWork / 4 ||
        Binomial(FV, FK) / static_cast<qint64>(FElements) * Binomial(FK, FT) > MostWork / 4)
        return false;
    // Rows: the t-sets joined by the generators, each orbit numbered in the order of its least
    // member.
    const TSubsetRanks tsetRanks(FV, FT);
    std::vector<int> parent(static_cast<std::size_t>(tsetRanks.Size()));
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int rank) {
        while (parent[static_cast<std::size_t>(rank)] != rank)
            rank = parent[static_cast<std::size_t>(rank)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(rank)])];
        return rank;
    };
    for (int rank = 0; rank < tsetRanks.Size(); ++rank)
        for (const std::size_t generator : FGenerators) {
            const int a = root(rank);
            const int b = root(tsetRanks.Rank(Apply(generator, tsetRanks.Mask(rank))));
            if (a != b)
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    std::vector<int> rowOf(parent.size());
    for (int rank = 0; rank < tsetRanks.Size(); ++rank) {
        const int least = root(rank);
        rowOf[static_cast<std::size_t>(rank)] =
            least == rank ? FRows++ : rowOf[static_cast<std::size_t>(least)];
    }

    // Columns: the least line of each orbit, its rows, and the lines of its orbit.
    const std::vector<quint32> tsetPositions = SubsetMasks(FK, FT);
    std::vector<int> degrees(static_cast<std::size_t>(FRows), 0);
    FColumnRowStart.push_back(0);
    for (const quint32 line : SubsetMasks(FV, FK)) {
        if (!IsLeast(line))
            continue;
        FColumnMasks.push_back(line);
        FColumnSizes.push_back(static_cast<int>(Images(line).size()));
        int indices[32];
        MaskIndices(line, indices);
        std::vector<int> rows;
        rows.reserve(tsetPositions.size());
        for (const quint32 positions : tsetPositions)
            rows.push_back(
                rowOf[static_cast<std::size_t>(tsetRanks.Rank(PickIndices(positions, indices)))]);
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (const int row : rows)
            ++degrees[static_cast<std::size_t>(row)];
        FColumnRowList.insert(FColumnRowList.end(), rows.begin(), rows.end());
        FColumnRowStart.push_back(static_cast<int>(FColumnRowList.size()));
    }
    // Every t-set lies in some line: a row without columns would be a fault of the sorting.
    if (FColumnMasks.empty() || std::find(degrees.begin(), degrees.end(), 0) != degrees.end())
        return false;
    // Each row's columns, in the order of the columns.
    FRowColumnStart.assign(static_cast<std::size_t>(FRows) + 1, 0);
    for (std::size_t row = 0; row < degrees.size(); ++row)
        FRowColumnStart[row + 1] = FRowColumnStart[row] + degrees[row];
    FRowColumnList.assign(FColumnRowList.size(), 0);
    std::vector<int> filled(FRowColumnStart.begin(), FRowColumnStart.end() - 1);
    for (std::size_t column = 0; column < FColumnMasks.size(); ++column)
        for (int at = FColumnRowStart[column]; at < FColumnRowStart[column + 1]; ++at)
            FRowColumnList[static_cast<std::size_t>(
                filled[static_cast<std::size_t>(FColumnRowList[static_cast<std::size_t>(at)])]++)] =
                static_cast<int>(column);
    return true;
}

void TOrbitSearch::Rescore() {
    std::fill(FScores.begin(), FScores.end(), 0);
    for (int row = 0; row < FRows; ++row) {
        const std::size_t r = static_cast<std::size_t>(row);
        const int weight = FWeights[r];
        if (FCount[r] == 0) {
            for (int at = FRowColumnStart[r]; at < FRowColumnStart[r + 1]; ++at)
                FScores[static_cast<std::size_t>(FRowColumnList[static_cast<std::size_t>(at)])] +=
                    weight;
        } else if (FCount[r] == 1) {
            FScores[static_cast<std::size_t>(FOwners[r])] -= weight;
        }
    }
}

// A column's score: for one not chosen, the weight of the uncovered rows it would cover; for a
// chosen one, less the weight of the rows that only it covers.
void TOrbitSearch::Add(int column) {
    const std::size_t c = static_cast<std::size_t>(column);
    FChosenList.push_back(column);
    FCost += FColumnSizes[c];
    for (int at = FColumnRowStart[c]; at < FColumnRowStart[c + 1]; ++at) {
        const std::size_t r =
            static_cast<std::size_t>(FColumnRowList[static_cast<std::size_t>(at)]);
        const int weight = FWeights[r];
        const int before = FCount[r]++;
        if (before == 0) {
            const int place = FUncoveredAt[r];
            const int last = FUncovered.back();
            FUncovered[static_cast<std::size_t>(place)] = last;
            FUncoveredAt[static_cast<std::size_t>(last)] = place;
            FUncovered.pop_back();
            for (int i = FRowColumnStart[r]; i < FRowColumnStart[r + 1]; ++i)
                FScores[static_cast<std::size_t>(FRowColumnList[static_cast<std::size_t>(i)])] -=
                    weight;
            FScores[c] -= weight;
        } else if (before == 1) {
            FScores[static_cast<std::size_t>(FOwners[r])] += weight;
        }
        FOwners[r] ^= column;
    }
}

void TOrbitSearch::Remove(int column) {
    const std::size_t c = static_cast<std::size_t>(column);
    *std::find(FChosenList.begin(), FChosenList.end(), column) = FChosenList.back();
    FChosenList.pop_back();
    FCost -= FColumnSizes[c];
    for (int at = FColumnRowStart[c]; at < FColumnRowStart[c + 1]; ++at) {
        const std::size_t r =
            static_cast<std::size_t>(FColumnRowList[static_cast<std::size_t>(at)]);
        const int weight = FWeights[r];
        FOwners[r] ^= column;
        const int after = --FCount[r];
        if (after == 0) {
            FUncoveredAt[r] = static_cast<int>(FUncovered.size());
            FUncovered.push_back(static_cast<int>(r));
            for (int i = FRowColumnStart[r]; i < FRowColumnStart[r + 1]; ++i)
                FScores[static_cast<std::size_t>(FRowColumnList[static_cast<std::size_t>(i)])] +=
                    weight;
            FScores[c] += weight;
        } else if (after == 1) {
            FScores[static_cast<std::size_t>(FOwners[r])] -= weight;
        }
    }
}

void TOrbitSearch::RaiseWeights() {
    bool heavy = false;
    for (const int row : FUncovered) {
        const std::size_t r = static_cast<std::size_t>(row);
        heavy |= ++FWeights[r] > HeaviestWeight;
        for (int at = FRowColumnStart[r]; at < FRowColumnStart[r + 1]; ++at)
            ++FScores[static_cast<std::size_t>(FRowColumnList[static_cast<std::size_t>(at)])];
    }
    if (heavy) {
        for (int& weight : FWeights)
            weight = (weight + 1) / 2;
        Rescore();
    }
}

void TOrbitSearch::Greedy() {
    // The column that covers the most uncovered rows for its lines, until all are covered.
    while (!FUncovered.empty()) {
        const std::size_t r = static_cast<std::size_t>(FUncovered.back());
        int chosen = -1;
        double most = -1;
        for (int at = FRowColumnStart[r]; at < FRowColumnStart[r + 1]; ++at) {
            const int column = FRowColumnList[static_cast<std::size_t>(at)];
            const double gain = static_cast<double>(FScores[static_cast<std::size_t>(column)]) /
                                FColumnSizes[static_cast<std::size_t>(column)];
            if (gain > most) {
                most = gain;
                chosen = column;
            }
        }
        Add(chosen);
    }
    // Weights start afresh for the search.
    std::fill(FWeights.begin(), FWeights.end(), 1);
    Rescore();
    FBestCost = FCost;
    FBest = FChosenList;
}

int TOrbitSearch::Cheapest(int keep) {
    // The least loss for each line it takes out.
    int chosen = -1, ties = 0;
    qint64 bestScore = 0, bestSize = 0;
    for (const int column : FChosenList) {
        if (column == keep)
            continue;
        const qint64 score = FScores[static_cast<std::size_t>(column)];
        const qint64 size = FColumnSizes[static_cast<std::size_t>(column)];
        const qint64 order = chosen < 0 ? 1 : score * bestSize - bestScore * size;
        if (order > 0 || (order == 0 && size > bestSize)) {
            bestScore = score;
            bestSize = size;
            chosen = column;
            ties = 1;
        } else if (order == 0 && size == bestSize && FRandom.Below(++ties) == 0) {
            chosen = column;
        }
    }
    return chosen;
}

void TOrbitSearch::KeepIfBest() {
    if (FCost < FBestCost) {
        FBestCost = FCost;
        FBest = FChosenList;
    }
}

void TOrbitSearch::Step() {
    const std::size_t r = static_cast<std::size_t>(
        FUncovered[static_cast<std::size_t>(FRandom.Below(static_cast<int>(FUncovered.size())))]);
    // The most weight covered for each line it takes in.
    int chosen = -1, ties = 0;
    qint64 bestScore = 0, bestSize = 1;
    for (int at = FRowColumnStart[r]; at < FRowColumnStart[r + 1]; ++at) {
        const int column = FRowColumnList[static_cast<std::size_t>(at)];
        if (FTabuUntil[static_cast<std::size_t>(column)] > FSteps)
            continue;
        const qint64 score = FScores[static_cast<std::size_t>(column)];
        const qint64 size = FColumnSizes[static_cast<std::size_t>(column)];
        const qint64 order = chosen < 0 ? 1 : score * bestSize - bestScore * size;
        if (order > 0) {
            bestScore = score;
            bestSize = size;
            chosen = column;
            ties = 1;
        } else if (order == 0 && FRandom.Below(++ties) == 0) {
            chosen = column;
        }
    }
    if (chosen < 0) {
        const int at =
            FRowColumnStart[r] + FRandom.Below(FRowColumnStart[r + 1] - FRowColumnStart[r]);
        chosen = FRowColumnList[static_cast<std::size_t>(at)];
    }
    Add(chosen);
    while (FCost >= FBestCost) {
        const int out = Cheapest(chosen);
        if (out < 0)
            break;
        Remove(out);
        FTabuUntil[static_cast<std::size_t>(out)] =
            FSteps + 1 + static_cast<quint64>(FRandom.Below(TabuSpan + 1));
    }
    RaiseWeights();
}

void TOrbitSearch::Run(quint64 steps, int target) {
    if (!Valid())
        return;
    if (!FStarted) {
        FStarted = true;
        Greedy();
    }
    for (quint64 step = 0; step < steps; ++step) {
        if (FUncovered.empty()) {
            KeepIfBest();
            if (FBestCost <= target || FChosenList.size() <= 1)
                return;
            while (FCost >= FBestCost && FChosenList.size() > 1)
                Remove(Cheapest(-1));
            continue;
        }
        Step();
        ++FSteps;
    }
    if (FUncovered.empty())
        KeepIfBest();
}

std::vector<TLineMask> TOrbitSearch::Best() const {
    std::vector<TLineMask> lines;
    for (const int column : FBest) {
        const std::vector<quint32> images = Images(FColumnMasks[static_cast<std::size_t>(column)]);
        lines.insert(lines.end(), images.begin(), images.end());
    }
    return lines;
}
