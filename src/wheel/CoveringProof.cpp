// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/CoveringProof.h"

#include <algorithm>

namespace {

// Advances the index set c[0] < ... < c[r - 1] (each below n) to the next one in lexicographic
// order; false after the last.
bool NextCombination(std::vector<int>& c, int n) {
    const int r = static_cast<int>(c.size());
    int i = r - 1;
    while (i >= 0 && c[static_cast<std::size_t>(i)] == n - r + i)
        --i;
    if (i < 0)
        return false;
    ++c[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < r; ++j)
        c[static_cast<std::size_t>(j)] = c[static_cast<std::size_t>(j - 1)] + 1;
    return true;
}

std::vector<int> FirstCombination(int r) {
    std::vector<int> c(static_cast<std::size_t>(r));
    for (int i = 0; i < r; ++i)
        c[static_cast<std::size_t>(i)] = i;
    return c;
}

} // namespace

TCoveringProof ProveCovering(const std::vector<int>& chosen,
                             const std::vector<std::vector<int>>& lines, int k, int t) {
    TCoveringProof proof;
    std::vector<int> numbers = chosen;
    std::sort(numbers.begin(), numbers.end());
    const int v = static_cast<int>(numbers.size());
    if (t < 1 || t > k || v > 64 ||
        std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end())
        return proof;

    // Each line as the set of the places of its numbers among the sorted chosen ones, and every
    // t-subset of it.
    std::vector<quint64> held;
    for (const std::vector<int>& line : lines) {
        if (static_cast<int>(line.size()) != k)
            return proof;
        std::vector<int> places;
        for (const int number : line) {
            const auto found = std::lower_bound(numbers.begin(), numbers.end(), number);
            if (found == numbers.end() || *found != number)
                return proof;
            places.push_back(static_cast<int>(found - numbers.begin()));
        }
        std::sort(places.begin(), places.end());
        if (std::adjacent_find(places.begin(), places.end()) != places.end())
            return proof;
        std::vector<int> c = FirstCombination(t);
        do {
            quint64 subset = 0;
            for (const int i : c)
                subset |= quint64(1) << places[static_cast<std::size_t>(i)];
            held.push_back(subset);
        } while (NextCombination(c, k));
    }
    proof.LinesValid = true;
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());

    // Every t-subset of the chosen numbers, looked up.
    if (t > v)
        return proof;
    std::vector<int> c = FirstCombination(t);
    do {
        quint64 subset = 0;
        for (const int i : c)
            subset |= quint64(1) << i;
        ++proof.Checked;
        if (!std::binary_search(held.begin(), held.end(), subset))
            ++proof.Uncovered;
    } while (NextCombination(c, v));
    return proof;
}
