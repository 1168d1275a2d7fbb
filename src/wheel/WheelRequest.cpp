// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelRequest.h"

#include <algorithm>

QString WheelRequestProblem(const TWheelRequest& request) {
    const int k = request.K;
    if (k < WheelMinK || k > WheelMaxK || request.Highest <= k || request.Highest > WheelMaxHighest)
        return QStringLiteral("ゲームの数字の個数 %1 と最大の数字 %2 には対応していません。")
            .arg(k)
            .arg(request.Highest);
    for (const int number : request.Numbers)
        if (number < 1 || number > request.Highest)
            return QStringLiteral("数字 %1 は範囲外です。1〜%2 の数字を選んでください。")
                .arg(number)
                .arg(request.Highest);
    std::vector<int> sorted = request.Numbers;
    std::sort(sorted.begin(), sorted.end());
    const auto repeated = std::adjacent_find(sorted.begin(), sorted.end());
    if (repeated != sorted.end())
        return QStringLiteral("数字 %1 が重複しています。").arg(*repeated);
    const int most = std::min(WheelMaxNumbers, request.Highest);
    if (request.V() < k + 1 || request.V() > most)
        return QStringLiteral("選ぶ数字は %1〜%2 個です（%3 個が選ばれています）。")
            .arg(k + 1)
            .arg(most)
            .arg(request.V());
    if (request.Guarantee < 2 || request.Guarantee > k - 1)
        return QStringLiteral("保証する一致の数は %1〜%2 です（%3 が指定されています）。")
            .arg(2)
            .arg(k - 1)
            .arg(request.Guarantee);
    return QString();
}
