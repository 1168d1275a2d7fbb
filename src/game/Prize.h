// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class TGame;

// A prize tier of a draw: 1等 (the first prize) to the game's lowest tier, or no prize. A lower
// number is the better prize.
class TPrizeTier final {
public:
    // The lowest tier of any game.
    static constexpr int MaxNumber = 6;

    // No prize.
    constexpr TPrizeTier() = default;
    // The tier of the number 1 to MaxNumber; any other number is no prize.
    static constexpr TPrizeTier FromNumber(int number) {
        return number >= 1 && number <= MaxNumber ? TPrizeTier(number) : TPrizeTier();
    }

    // 1 to MaxNumber, or 0 for no prize.
    constexpr int Number() const { return FNumber; }
    constexpr bool IsPrize() const { return FNumber != 0; }
    // The tier's name as the lotteries write it: "1等" to "6等"; empty for no prize.
    QString Name() const;

    // Any prize beats no prize; of two prizes the lower number is the better one.
    constexpr bool IsBetterThan(TPrizeTier other) const {
        return IsPrize() && (!other.IsPrize() || FNumber < other.FNumber);
    }
    constexpr bool operator==(TPrizeTier other) const { return FNumber == other.FNumber; }
    constexpr bool operator!=(TPrizeTier other) const { return FNumber != other.FNumber; }

private:
    constexpr explicit TPrizeTier(int number) : FNumber(number) {}

    int FNumber = 0;
};

// How many tiers the game pays (6 for Loto 7, 5 for Loto 6, 4 for Mini Loto): the game's own
// table.
int PrizeTierCount(const TGame& game);

// The tier that a combination wins in a draw. mainMatches: how many of its numbers are among the
// draw's main numbers; bonusMatches: how many of the draw's bonus numbers are among its numbers.
// The first tier of the game whose rule the matches meet, best first:
//   Loto 6:    1等 six main numbers, 2等 five and the bonus, 3等 five, 4等 four, 5等 three.
//   Mini Loto: 1等 five main numbers, 2等 four and the bonus, 3等 four, 4等 three.
//   Loto 7:    1等 seven, 2等 six and a bonus, 3等 six, 4等 five, 5等 four, 6等 three and one or
//              both bonus numbers (three without a bonus number win nothing).
TPrizeTier PrizeTierOf(const TGame& game, int mainMatches, int bonusMatches);
