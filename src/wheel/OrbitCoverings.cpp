// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/OrbitCoverings.h"

#include "wheel/SubsetRanks.h"
#include "wheel/WheelMath.h"

#include <algorithm>
#include <numeric>

namespace {

// At most this many k-sets are sorted into orbits.
constexpr qint64 MostSubsets = 200000;
// The search for the smallest union of orbits gives up after this many choices.
constexpr qint64 MostChoices = 2000000;

bool IsOddPrime(int n) {
    if (n < 3 || n % 2 == 0)
        return false;
    for (int d = 3; d * d <= n; d += 2)
        if (n % d == 0)
            return false;
    return true;
}

// A permutation of the q + 1 points as a table.
using TPermutation = std::vector<int>;

int Power(int base, int exponent, int q) {
    int result = 1;
    for (int i = 0; i < exponent; ++i)
        result = result * base % q;
    return result;
}

// Generators of PSL(2, q): x -> x + 1, x -> r x for a square r of order (q - 1) / 2, and
// x -> -1 / x; infinity is index q.
std::vector<TPermutation> Generators(int q) {
    const int infinity = q;
    TPermutation shift(static_cast<std::size_t>(q + 1)), scale(shift), invert(shift);
    int r = 2;
    for (;; ++r) {
        // r is a square whose powers run through all (q - 1) / 2 squares.
        if (r % q == 0)
            continue;
        int order = 1;
        while (Power(r, order, q) != 1)
            ++order;
        if (order == (q - 1) / 2)
            break;
    }
    for (int x = 0; x < q; ++x) {
        shift[static_cast<std::size_t>(x)] = (x + 1) % q;
        scale[static_cast<std::size_t>(x)] = r * x % q;
        // -1 / x: the inverse of x is x^(q - 2).
        invert[static_cast<std::size_t>(x)] = x == 0 ? infinity : (q - Power(x, q - 2, q)) % q;
    }
    shift[static_cast<std::size_t>(infinity)] = infinity;
    scale[static_cast<std::size_t>(infinity)] = infinity;
    invert[static_cast<std::size_t>(infinity)] = 0;
    return {shift, scale, invert};
}

quint32 Apply(const TPermutation& permutation, quint32 set) {
    quint32 image = 0;
    for (; set != 0; set &= set - 1)
        image |= quint32(1) << permutation[static_cast<std::size_t>(LowestIndex(set))];
    return image;
}

// The orbit of each r-set (by rank): the union of the sets that the generators join.
std::vector<int> Orbits(const TSubsetRanks& ranks, const std::vector<TPermutation>& generators,
                        int& orbitCount) {
    std::vector<int> parent(static_cast<std::size_t>(ranks.Size()));
    std::iota(parent.begin(), parent.end(), 0);
    const auto root = [&](int x) {
        while (parent[static_cast<std::size_t>(x)] != x) {
            parent[static_cast<std::size_t>(x)] =
                parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
            x = parent[static_cast<std::size_t>(x)];
        }
        return x;
    };
    for (int rank = 0; rank < ranks.Size(); ++rank)
        for (const TPermutation& generator : generators) {
            const int a = root(rank), b = root(ranks.Rank(Apply(generator, ranks.Mask(rank))));
            if (a != b)
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    // Orbits numbered 0, 1, ... in the order of their smallest member.
    std::vector<int> orbit(parent.size());
    orbitCount = 0;
    for (int rank = 0; rank < ranks.Size(); ++rank) {
        const int r = root(rank);
        orbit[static_cast<std::size_t>(rank)] =
            r == rank ? orbitCount++ : orbit[static_cast<std::size_t>(r)];
    }
    return orbit;
}

// The smallest union of k-set orbits that meets every t-set orbit: depth first, always on the
// first t-set orbit not yet covered, bounded by the best union so far.
class TOrbitCover {
public:
    TOrbitCover(std::vector<std::vector<int>> covers, std::vector<qint64> sizes)
        : FCovers(std::move(covers)), FSizes(std::move(sizes)), FCovered(FCovers.size(), 0) {}

    // False when the search gave up.
    bool Solve(std::vector<int>& chosen) {
        std::vector<int> current;
        Search(current, 0);
        chosen = FBest;
        return FChoices <= MostChoices && !FBest.empty();
    }

private:
    void Search(std::vector<int>& current, qint64 lines) {
        if (++FChoices > MostChoices || (!FBest.empty() && lines >= FBestLines))
            return;
        const auto open = std::find(FCovered.begin(), FCovered.end(), 0);
        if (open == FCovered.end()) {
            FBest = current;
            FBestLines = lines;
            return;
        }
        for (const int column : FCovers[static_cast<std::size_t>(open - FCovered.begin())]) {
            if (std::find(current.begin(), current.end(), column) != current.end())
                continue;
            current.push_back(column);
            Mark(column, +1);
            Search(current, lines + FSizes[static_cast<std::size_t>(column)]);
            Mark(column, -1);
            current.pop_back();
        }
    }
    void Mark(int column, int change) {
        for (std::size_t row = 0; row < FCovers.size(); ++row)
            if (std::find(FCovers[row].begin(), FCovers[row].end(), column) != FCovers[row].end())
                FCovered[row] += change;
    }

    // FCovers[row]: the k-set orbits that cover t-set orbit `row`, smallest first.
    std::vector<std::vector<int>> FCovers;
    std::vector<qint64> FSizes;
    std::vector<int> FCovered;
    std::vector<int> FBest;
    qint64 FBestLines = 0;
    qint64 FChoices = 0;
};

} // namespace

std::vector<TLineMask> OrbitCovering(int v, int k, int t) {
    const int q = v - 1;
    if (q < 5 || !IsOddPrime(q) || Binomial(v, k) > MostSubsets)
        return {};
    const std::vector<TPermutation> generators = Generators(q);
    const TSubsetRanks lineRanks(v, k), tsetRanks(v, t);
    int lineOrbits = 0, tsetOrbits = 0;
    const std::vector<int> lineOrbit = Orbits(lineRanks, generators, lineOrbits);
    const std::vector<int> tsetOrbit = Orbits(tsetRanks, generators, tsetOrbits);
    std::vector<qint64> sizes(static_cast<std::size_t>(lineOrbits), 0);
    for (const int orbit : lineOrbit)
        ++sizes[static_cast<std::size_t>(orbit)];

    // For one t-set of each orbit, the orbits of the k-sets through it.
    std::vector<std::vector<int>> covers(static_cast<std::size_t>(tsetOrbits));
    std::vector<bool> seen(static_cast<std::size_t>(tsetOrbits), false);
    const quint32 all = (quint32(1) << v) - 1;
    const std::vector<quint32> extensions = SubsetMasks(v - t, k - t);
    for (int rank = 0; rank < tsetRanks.Size(); ++rank) {
        const int row = tsetOrbit[static_cast<std::size_t>(rank)];
        if (seen[static_cast<std::size_t>(row)])
            continue;
        seen[static_cast<std::size_t>(row)] = true;
        const quint32 tset = tsetRanks.Mask(rank);
        int others[32];
        MaskIndices(all & ~tset, others);
        std::vector<int>& columns = covers[static_cast<std::size_t>(row)];
        for (const quint32 positions : extensions)
            columns.push_back(lineOrbit[static_cast<std::size_t>(
                lineRanks.Rank(tset | PickIndices(positions, others)))]);
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        std::sort(columns.begin(), columns.end(), [&](int a, int b) {
            return sizes[static_cast<std::size_t>(a)] < sizes[static_cast<std::size_t>(b)];
        });
    }
    std::vector<int> chosen;
    if (!TOrbitCover(covers, sizes).Solve(chosen))
        return {};
    std::vector<TLineMask> lines;
    for (int rank = 0; rank < lineRanks.Size(); ++rank)
        if (std::find(chosen.begin(), chosen.end(), lineOrbit[static_cast<std::size_t>(rank)]) !=
            chosen.end())
            lines.push_back(lineRanks.Mask(rank));
    return lines;
}
