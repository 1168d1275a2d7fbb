// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/CheckDisplay.h"

#include "Exception.h"
#include "game/Game.h"
#include "results/PrizeCheck.h"
#include "results/WinningDraw.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString NoPrize = QStringLiteral("はずれ");
const QString NeverWon = QStringLiteral("当せんなし");

QString NumbersText(const QVector<int>& numbers) {
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(' '));
}

bool AsksForBonus(const TGame& game, int tier) {
    return game.Tier(tier).BonusMatches > 0;
}

// "1等 0口、2等 1口、…、<none> 3口" for the tiers of the game; the tiers that ask for bonus
// numbers left out when they cannot be told.
QString TierCountsText(const TGame& game, const TPrizeCheck& check, bool withBonusTiers,
                       const QString& none) {
    QStringList parts;
    for (int tier = 1; tier <= PrizeTierCount(game); ++tier) {
        if (!withBonusTiers && AsksForBonus(game, tier))
            continue;
        parts << QStringLiteral("%1 %2口")
                     .arg(TPrizeTier::FromNumber(tier).Name())
                     .arg(check.TierCounts[tier]);
    }
    parts << QStringLiteral("%1 %2口").arg(none).arg(check.TierCounts[0]);
    return parts.join(QStringLiteral("、"));
}

// The tiers that cannot be told without bonus numbers: "2等", "2等と6等".
QString BonusTierNames(const TGame& game) {
    QStringList names;
    for (int tier = 1; tier <= PrizeTierCount(game); ++tier) {
        if (AsksForBonus(game, tier))
            names << TPrizeTier::FromNumber(tier).Name();
    }
    return names.join(QStringLiteral("と"));
}

void ThrowWithoutCombinations(const QVector<quint64>& combinations) {
    if (std::all_of(combinations.cbegin(), combinations.cend(),
                    [](quint64 combination) { return combination == 0; }))
        throw Exception(QStringLiteral("確認する組合せがありません。先に計算してください。"));
}

} // namespace

TResultTable::TShownCheck ShownDrawCheck(const TGame& game, const TPrizeCheck& check,
                                         const TWinningDraw& draw) {
    TResultTable::TShownCheck shown;
    shown.Marked.reserve(check.Rows.size());
    for (const TCombinationCheck& outcome : check.Rows) {
        shown.Grades << (!outcome.Checked         ? QString()
                         : outcome.Tier.IsPrize() ? outcome.Tier.Name()
                                                  : NoPrize);
        shown.Marked << outcome.Matched;
    }
    shown.Summary = QStringLiteral("当せん数字 %1 ボーナス %2 との照合：%3")
                        .arg(NumbersText(draw.Main))
                        .arg(NumbersText(draw.Bonus))
                        .arg(TierCountsText(game, check, true, NoPrize));
    return shown;
}

TResultTable::TShownCheck ShownHistoryCheck(const TGame& game, const TPrizeCheck& check,
                                            int pastDrawCount) {
    TResultTable::TShownCheck shown;
    shown.Marked.reserve(check.Rows.size());
    for (const TCombinationCheck& outcome : check.Rows) {
        if (!outcome.Checked)
            shown.Grades << QString();
        else if (outcome.Tier.IsPrize())
            shown.Grades
                << QStringLiteral("%1（%2行目）").arg(outcome.Tier.Name()).arg(outcome.PastRow);
        else
            shown.Grades << NeverWon;
        shown.Marked << outcome.Matched;
    }
    shown.Summary =
        QStringLiteral(
            "過去のデータ %1 回分との照合（いちばん良い等級）：%2。過去のデータには"
            "ボーナス数字がないため %3は判定できず、本数字 %4 個の一致は 3等としています。")
            .arg(pastDrawCount)
            .arg(TierCountsText(game, check, false, NeverWon))
            .arg(BonusTierNames(game))
            .arg(game.Count() - 1);
    return shown;
}

void ShowDrawCheck(TResultTable& table, const TGame& game, const TWinningDraw& draw) {
    const QVector<quint64> combinations = ListedCombinations(table);
    ThrowWithoutCombinations(combinations);
    table.ShowCheck(ShownDrawCheck(game, CheckAgainstDraw(game, combinations, draw), draw));
}

void ShowHistoryCheck(TResultTable& table, const TGame& game, const TPastRows& rows,
                      const QVector<int>& tableRows) {
    const QVector<quint64> combinations = ListedCombinations(table);
    ThrowWithoutCombinations(combinations);
    const QVector<TPastDraw> pastDraws = PastDrawsOf(rows, tableRows);
    if (pastDraws.isEmpty())
        throw Exception(QStringLiteral("過去のデータに、数字がすべてそろった回がありません。"));
    table.ShowCheck(ShownHistoryCheck(game, CheckAgainstPastDraws(game, combinations, pastDraws),
                                      pastDraws.size()));
}
