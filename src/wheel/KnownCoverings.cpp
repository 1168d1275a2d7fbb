// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/KnownCoverings.h"

#include "wheel/OrbitCoverings.h"
#include "wheel/WheelMath.h"
#include "wheel/WheelRequest.h"

#include <QtAlgorithms>
#include <algorithm>

namespace {

constexpr int GolayLength = 23;
constexpr quint32 Ones23 = (quint32(1) << GolayLength) - 1;

quint32 RotateLeft23(quint32 word, int shift) {
    return ((word << shift) | (word >> (GolayLength - shift))) & Ones23;
}

int Weight(quint32 word) {
    return static_cast<int>(qPopulationCount(word));
}

// The octads of the extended Golay code as 24-bit masks; empty if the code does not come out as
// it must.
std::vector<quint32> MakeOctads() {
    quint32 residues = 0;
    for (int i = 1; i < GolayLength; ++i)
        residues |= quint32(1) << (i * i % GolayLength);
    // A basis of the span of the shifts, each vector reduced by the basis so far.
    std::vector<quint32> basis;
    for (int shift = 0; shift < GolayLength; ++shift) {
        quint32 word = RotateLeft23(residues, shift);
        for (const quint32 vector : basis)
            word = std::min(word, word ^ vector);
        if (word != 0) {
            basis.push_back(word);
            std::sort(basis.rbegin(), basis.rend());
        }
    }
    if (basis.size() != 12)
        return {};
    std::vector<quint32> words = {0};
    for (const quint32 vector : basis) {
        const std::size_t count = words.size();
        for (std::size_t i = 0; i < count; ++i)
            words.push_back(words[i] ^ vector);
    }
    std::vector<quint32> octads;
    for (const quint32 word : words) {
        const quint32 extended = word | (static_cast<quint32>(Weight(word) & 1) << GolayLength);
        if (Weight(extended) == 8)
            octads.push_back(extended);
    }
    if (octads.size() != 759)
        return {};
    return octads;
}

const std::vector<quint32>& Octads() {
    static const std::vector<quint32> octads = MakeOctads();
    return octads;
}

// The lines on the indices 0 to v - 1: each index at v or above gives way to the lowest index
// below v that the line lacks; lines that come out twice are kept once.
std::vector<TLineMask> DeletePoints(const std::vector<quint32>& lines, int v) {
    const quint32 kept = (quint32(1) << v) - 1;
    std::vector<TLineMask> result;
    for (const quint32 line : lines) {
        quint32 shrunk = line & kept;
        for (int missing = Weight(line & ~kept); missing > 0; --missing)
            shrunk |= (shrunk + 1) & ~shrunk; // the lowest index not in the line
        result.push_back(shrunk);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// DesignCovering adds at most this many points to a design.
constexpr int MostPointsAdded = 3;

// The lines of a covering of v points by k-index lines guaranteeing 1: runs of k indices, the
// last one filled up from the start.
std::vector<TLineMask> EveryPoint(int v, int k) {
    std::vector<TLineMask> lines;
    const quint32 all = (quint32(1) << v) - 1;
    for (int first = 0; first < v; first += k) {
        quint32 line = (((quint32(1) << k) - 1) << first) & all;
        for (quint32 fill = 1; Weight(line) < k; fill <<= 1)
            line |= fill;
        lines.push_back(line);
    }
    return lines;
}

// The smaller of KnownCovering's and, while `added` allows, the covering of v - 1 points with a
// point added. A part is searched for only where the covering of v - 1 points is smaller than
// the known one of v points.
std::vector<TLineMask> ExtendedCovering(int v, int k, int t, const TSubCovering& sub, int added) {
    std::vector<TLineMask> known = KnownCovering(v, k, t);
    if (added == 0 || v - 1 <= k ||
        (!known.empty() && static_cast<qint64>(known.size()) == SchoenheimBound(v, k, t)))
        return known;
    std::vector<TLineMask> lines = ExtendedCovering(v - 1, k, t, sub, added - 1);
    if (lines.empty() || (!known.empty() && lines.size() >= known.size()))
        return known;
    const std::vector<TLineMask> through =
        t - 1 == 1 ? EveryPoint(v - 1, k - 1) : sub(v - 1, k - 1, t - 1);
    const quint32 point = quint32(1) << (v - 1);
    for (const quint32 line : through)
        lines.push_back(line | point);
    return !known.empty() && known.size() <= lines.size() ? known : lines;
}

} // namespace

std::vector<TLineMask> KnownCovering(int v, int k, int t) {
    std::vector<std::vector<TLineMask>> candidates;
    // The derived designs of S(5, 8, 24) through the m = 8 - k highest points.
    const int m = 8 - k;
    if (k - t == 3 && m >= 0 && m <= 3 && v <= 24 - m && !Octads().empty()) {
        const quint32 fixed = ((quint32(1) << m) - 1) << (24 - m);
        std::vector<quint32> lines;
        for (const quint32 octad : Octads())
            if ((octad & fixed) == fixed)
                lines.push_back(octad & ~fixed);
        candidates.push_back(DeletePoints(lines, v));
    }
    candidates.push_back(OrbitCovering(v, k, t));
    // The lines through the last point of a covering of one point more, without it: a covering
    // of what remains with lines one shorter and a guarantee one less.
    if (v < WheelMaxNumbers && k < WheelMaxK) {
        const quint32 last = quint32(1) << v;
        std::vector<TLineMask> derived;
        for (const TLineMask line : OrbitCovering(v + 1, k + 1, t + 1))
            if ((line & last) != 0)
                derived.push_back(line & ~last);
        candidates.push_back(derived);
    }
    std::vector<TLineMask> smallest;
    for (std::vector<TLineMask>& candidate : candidates)
        if (!candidate.empty() && (smallest.empty() || candidate.size() < smallest.size()))
            smallest = std::move(candidate);
    return smallest;
}

std::vector<TLineMask> DesignCovering(int v, int k, int t, const TSubCovering& sub) {
    return ExtendedCovering(v, k, t, sub, MostPointsAdded);
}
