// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Prize.h"

#include <QString>
#include <QtGlobal>

class TGame;
struct TGuaranteeChance;

// What the dialog 「組合せ保証」 says of a wheel, in the program's voice. Every figure comes from
// the game table (k, the highest number, the tiers, the price) and the arithmetic of the wheel
// (wheel/WheelMath.h); the texts only put them into words.

// The prize that a line holding exactly t of the drawn main numbers wins, without any bonus
// number: the first tier of the game whose rule that meets. No prize when none does (t = 2).
TPrizeTier GuaranteedTier(const TGame& game, int t);

// 「選んだ数字から本数字が 3 個出れば、どれか 1 口が 3 個以上当たる」
QString GuaranteeText(int t);
// The guarantee and its prize, as the choice of guarantee offers it:
// 「選んだ数字から本数字が 3 個出れば、どれか 1 口が 3 個以上当たる（5等以上）」, and for a t that
// wins nothing 「…（3 個の一致には賞金がありません）」.
QString GuaranteeChoiceText(const TGame& game, int t);

// 「1,001,000 円」: a sum of yen with its thousands separated.
QString YenText(qint64 yen);
// 「34 口（6,800 円）」: lines and what they cost at the game's price.
QString LinesCostText(const TGame& game, qint64 lines);

// The Schönheim bound in a plain sentence: 「どんな組合せ保証でも 30 口より少なくはできません。」,
// and, when the wheel has that many lines, that no wheel has fewer.
QString LowerBoundText(qint64 bound, qint64 lines);

// The chance that the guarantee's condition happens in one draw, for example
// 「1 回の抽せんで、選んだ 15 個から本数字が 3 個以上出る確率は 12.3%（約 8 回に 1 回）です。」
QString GuaranteeChanceText(int v, int t, const TGuaranteeChance& chance);
// A probability as a percentage with three significant digits ("12.3", "0.0125"), never "100"
// for a probability below 1 nor "0" for one above 0.
QString ChancePercentText(double probability);
// About how many draws one is (1 / probability): a whole number below 100, two significant digits
// from there, with its thousands separated ("8", "240", "1,300").
QString OnceInDrawsText(double probability);

// What the guarantee does not promise: it holds only when t of the drawn main numbers are among
// the chosen ones, and a wheel changes no line's chance.
QString GuaranteeLimitText(int t);
