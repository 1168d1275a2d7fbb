// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// What the player asks a wheel for, in plain values: the game's numbers a line (k) and its
// highest number (n), the chosen numbers (v of them) and the guarantee t: whenever t of the
// drawn main numbers are among the chosen ones, some line holds at least t of them.
struct TWheelRequest {
    int K = 6;
    int Highest = 43;
    std::vector<int> Numbers;
    int Guarantee = 3;

    int V() const { return static_cast<int>(Numbers.size()); }
};

// The bounds of a request: 3 <= k <= 8 (a guarantee 2 <= t <= k - 1 needs k >= 3), k < n <= 99,
// k + 1 <= v <= 25 different numbers in 1 to n, 2 <= t <= k - 1.
constexpr int WheelMinK = 3;
constexpr int WheelMaxK = 8;
constexpr int WheelMaxHighest = 99;
constexpr int WheelMaxNumbers = 25;

// Why a request cannot be served, in the player's words (Japanese); empty when it can.
QString WheelRequestProblem(const TWheelRequest& request);
