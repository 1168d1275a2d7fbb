// SPDX-License-Identifier: GPL-3.0-or-later
#include "WheelTestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds every r-subset of `items` by recursion: `from` lets only later positions follow, so each
// subset comes once, in rising order of positions. For items {1, 2, 3} and r = 2 the result is {1,
// 2}, {1, 3}, {2, 3}. An r of 0 yields one empty subset, and an r above the size yields none.
void Collect(const std::vector<int>& items, int r, std::size_t from, std::vector<int>& current,
             TTestLines& out) {
    if (static_cast<int>(current.size()) == r) {
        out.push_back(current);
        return;
    }
    for (std::size_t i = from; i < items.size(); ++i) {
        current.push_back(items[i]);
        Collect(items, r, i + 1, current, out);
        // Undoes the push so the next index in the loop starts from the same prefix.
        current.pop_back();
    }
}

} // namespace

TTestLines Subsets(const std::vector<int>& items, int r) {
    TTestLines out;
    std::vector<int> current;
    Collect(items, r, 0, current, out);
    return out;
}

long long UncoveredByBruteForce(const std::vector<int>& chosen, const TTestLines& lines, int t) {
    long long uncovered = 0;
    for (const std::vector<int>& subset : Subsets(chosen, t)) {
        bool held = false;
        for (const std::vector<int>& line : lines) {
            // Membership is tested with find, so lines need not be sorted; `held` is set afresh
            // for each line.
            held = std::all_of(subset.begin(), subset.end(), [&](int number) {
                return std::find(line.begin(), line.end(), number) != line.end();
            });
            if (held)
                break;
        }
        // With no lines, `held` stays false and every t-subset counts as uncovered.
        uncovered += !held;
    }
    return uncovered;
}

std::vector<TRecordRow> ReadRecords() {
    std::vector<TRecordRow> rows;
    std::ifstream in(KOROBIN_COVERING_RECORDS);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream fields(text);
        TRecordRow row{};
        // A line that does not parse as five integers, such as a header, is skipped; a file that
        // cannot be opened gives no rows.
        if (fields >> row.V >> row.K >> row.T >> row.Record >> row.Bound)
            rows.push_back(row);
    }
    return rows;
}

TTestLines AsLines(const std::vector<std::uint32_t>& masks) {
    TTestLines lines;
    for (const std::uint32_t mask : masks) {
        std::vector<int> line;
        // Bit i stands for number i + 1, so the numbers come out ascending: mask 0b101 gives {1,
        // 3}, and a mask of 0 gives an empty line.
        for (int i = 0; i < 32; ++i)
            if ((mask >> i) & 1u)
                line.push_back(i + 1);
        lines.push_back(line);
    }
    return lines;
}
