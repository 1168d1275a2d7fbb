// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelTexts.h"

#include "game/Game.h"
#include "wheel/WheelMath.h"

#include <QLocale>
#include <cmath>

// A bonus count of 0 gives the tier for t main numbers alone.
TPrizeTier GuaranteedTier(const TGame& game, int t) {
    return PrizeTierOf(game, t, 0);
}

QString GuaranteeText(int t) {
    return QStringLiteral("選んだ数字から本数字が %1 個出れば、どれか 1 口が %1 個以上当たる")
        .arg(t);
}

QString GuaranteeChoiceText(const TGame& game, int t) {
    const TPrizeTier tier = GuaranteedTier(game, t);
    return GuaranteeText(t) + (tier.IsPrize()
                                   ? QStringLiteral("（%1以上）").arg(tier.Name())
                                   : QStringLiteral("（%1 個の一致には賞金がありません）").arg(t));
}

// The Japanese locale puts in the thousands separators: 1001000 becomes 1,001,000.
QString YenText(qint64 yen) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(yen) + QStringLiteral(" 円");
}

QString LinesCostText(const TGame& game, qint64 lines) {
    return QStringLiteral("%1 口（%2）")
        .arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(lines),
             YenText(lines * game.PriceYen()));
}

QString LowerBoundText(qint64 bound, qint64 lines) {
    QString bounded = QStringLiteral("どんな組合せ保証でも %1 口より少なくはできません。")
                          .arg(QLocale(QLocale::Japanese, QLocale::Japan).toString(bound));
    // Only when the wheel has no more lines than the bound does the second sentence, that no wheel
    // is smaller, follow.
    if (lines > bound)
        return bounded;
    return bounded + QStringLiteral("この組合せ保証はその口数なので、これより少ない組合せ保証は"
                                    "ありません。");
}

QString ChancePercentText(double probability) {
    const double percent = probability * 100;
    // The two ends are settled first, so the logarithm below is only taken of a positive
    // percentage.
    if (percent <= 0)
        return QStringLiteral("0");
    if (probability >= 1)
        return QStringLiteral("100");
    // Three significant digits, at least one decimal.
    const int magnitude = static_cast<int>(std::floor(std::log10(percent)));
    int decimals = std::max(1, 2 - magnitude);
    double unit = std::pow(10.0, -decimals);
    // Example: 99.996% has magnitude 1 and one decimal, so it rounds to 100.0, and the check below
    // turns that into 99.9.
    double shown = std::round(percent / unit) * unit;
    // Rounded up into the next power of ten (9.996 to 10.00): one decimal fewer.
    if (shown >= std::pow(10.0, magnitude + 1) && decimals > 1) {
        --decimals;
        unit *= 10;
        shown = std::round(percent / unit) * unit;
    }
    // Rounding must not make a possible draw certain, nor an impossible one.
    if (shown >= 100)
        shown = 100 - unit;
    if (shown <= 0)
        shown = unit;
    return QString::number(shown, 'f', decimals);
}

QString OnceInDrawsText(double probability) {
    const double draws = 1 / probability;
    double shown = std::round(draws);
    // Below 100 draws the whole number is shown; from 100 on, two significant digits: 238.1 has
    // unit 10 and shows 240, and 1234 has unit 100 and shows 1,200.
    if (draws >= 100) {
        const double unit = std::pow(10.0, std::floor(std::log10(draws)) - 1);
        shown = std::round(draws / unit) * unit;
    }
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(static_cast<qint64>(shown));
}

QString GuaranteeChanceText(int v, int t, const TGuaranteeChance& chance) {
    const QString start =
        QStringLiteral("1 回の抽せんで、選んだ %1 個から本数字が %2 個以上出る確率は ")
            .arg(v)
            .arg(t);
    // The certain and the impossible cases are decided by the counts, not by the floating-point
    // probability.
    if (chance.Favourable >= chance.Draws)
        return start + QStringLiteral("100%（毎回）です。");
    if (chance.Favourable <= 0)
        return start + QStringLiteral("0%です。");
    const QString percent = ChancePercentText(chance.Probability) + QLatin1Char('%');
    // Once in so many draws says more than a percentage, as long as it is rarer than every other
    // draw.
    if (chance.Probability > 0.5)
        return start + percent + QStringLiteral("です。");
    // Here the probability is at most 0.5, so the once-in figure is never below 2.
    return start + percent +
           QStringLiteral("（約 %1 回に 1 回）です。").arg(OnceInDrawsText(chance.Probability));
}

QString GuaranteeLimitText(int t) {
    return QStringLiteral(
               "この保証が働くのは、抽せんの本数字のうち %1 個以上が選んだ数字に入っていたときだけ"
               "です。そうでないときは、どの口も当たらないことがあります。組合せ保証は、1 口ごと"
               "の当たりやすさを変えません。")
        .arg(t);
}
