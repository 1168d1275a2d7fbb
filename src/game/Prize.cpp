// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Prize.h"

#include "game/Game.h"

#include <iterator>

namespace {

// One tier of a game: how many main numbers it takes, and whether the bonus must be among the
// rest.
struct TPrizeRule {
    int MainMatches;
    bool NeedsBonus;
};

// Best tier first; the tier's number is its place in the list.
constexpr TPrizeRule Loto6Rules[] = {{6, false}, {5, true}, {5, false}, {4, false}, {3, false}};
constexpr TPrizeRule MiniLotoRules[] = {{5, false}, {4, true}, {4, false}, {3, false}};

} // namespace

QString TPrizeTier::Name() const {
    return IsPrize() ? QString::number(FNumber) + QStringLiteral("等") : QString();
}

int PrizeTierCount(const TGame& game) {
    return game.IsLoto6() ? int(std::size(Loto6Rules)) : int(std::size(MiniLotoRules));
}

TPrizeTier PrizeTierOf(const TGame& game, int mainMatches, bool bonusMatch) {
    const TPrizeRule* rules = game.IsLoto6() ? Loto6Rules : MiniLotoRules;
    const int count = PrizeTierCount(game);
    for (int i = 0; i < count; ++i) {
        if (rules[i].MainMatches == mainMatches && (bonusMatch || !rules[i].NeedsBonus))
            return TPrizeTier::FromNumber(i + 1);
    }
    return TPrizeTier();
}
