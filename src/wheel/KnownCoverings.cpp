// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/KnownCoverings.h"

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

} // namespace

std::vector<TLineMask> KnownCovering(int v, int k, int t) {
    // The derived designs of S(5, 8, 24) through the m = 8 - k highest points.
    const int m = 8 - k;
    if (k - t != 3 || m < 0 || m > 3 || v > 24 - m || Octads().empty())
        return {};
    const quint32 fixed = ((quint32(1) << m) - 1) << (24 - m);
    std::vector<quint32> lines;
    for (const quint32 octad : Octads())
        if ((octad & fixed) == fixed)
            lines.push_back(octad & ~fixed);
    return DeletePoints(lines, v);
}

std::vector<TLineMask> DesignCovering(int v, int k, int t, const TSubCovering& sub) {
    std::vector<TLineMask> known = KnownCovering(v, k, t);
    if (!known.empty() || v - 1 <= k)
        return known;
    std::vector<TLineMask> lines = DesignCovering(v - 1, k, t, sub);
    if (lines.empty())
        return lines;
    std::vector<TLineMask> through;
    if (t - 1 == 1) {
        // Runs of k - 1 indices, the last one filled up from the start.
        const quint32 all = (quint32(1) << (v - 1)) - 1;
        for (int first = 0; first < v - 1; first += k - 1) {
            quint32 line = (((quint32(1) << (k - 1)) - 1) << first) & all;
            for (quint32 fill = 1; qPopulationCount(line) < static_cast<uint>(k - 1); fill <<= 1)
                line |= fill;
            through.push_back(line);
        }
    } else {
        through = sub(v - 1, k - 1, t - 1);
    }
    const quint32 added = quint32(1) << (v - 1);
    for (const quint32 line : through)
        lines.push_back(line | added);
    return lines;
}
