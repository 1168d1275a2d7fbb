// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Prize.h"

#include "game/Game.h"

static_assert(TPrizeTier::MaxNumber == TGame::MaxTiers, "a tier number for every tier of a game");

QString TPrizeTier::Name() const {
    return IsPrize() ? QString::number(FNumber) + QStringLiteral("等") : QString();
}

int PrizeTierCount(const TGame& game) {
    return game.TierCount();
}

TPrizeTier PrizeTierOf(const TGame& game, int mainMatches, int bonusMatches) {
    for (int tier = 1; tier <= game.TierCount(); ++tier) {
        const TPrizeRule rule = game.Tier(tier);
        if (rule.MainMatches == mainMatches && bonusMatches >= rule.BonusMatches)
            return TPrizeTier::FromNumber(tier);
    }
    return TPrizeTier();
}
