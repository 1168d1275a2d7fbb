// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ImportMessages.h"

#include <QLocale>

#include <algorithm>

namespace {

QString Count(int n) {
    static const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    return japanese.toString(n);
}

// What happens to the draws of one game, a sentence a line.
QString GameLines(const TGameImport& import, bool adding) {
    QString text;
    const QString name = import.Game->Name();
    if (adding && !import.NewDraws.isEmpty())
        text += QStringLiteral("%1の新しい抽せん結果 %2 回分を、過去のデータの最後に追加します。\n")
                    .arg(name, Count(static_cast<int>(import.NewDraws.size())));
    if (import.Present > 0)
        text += QStringLiteral("%1の %2 回分は、すでに過去のデータにあります。\n")
                    .arg(name, Count(import.Present));
    if (import.Repeated > 0)
        text +=
            QStringLiteral("%1の %2 行は、同じ回の抽せん結果が重ねて書かれているので除きます。\n")
                .arg(name, Count(import.Repeated));
    return text;
}

} // namespace

QString RejectedLinesText(const QVector<TRejectedLine>& rejected, int count) {
    if (count <= 0)
        return QString();
    QString text = QStringLiteral("\n\n読み込めなかった行が %1 行あります。").arg(Count(count));
    const int shown = std::min<int>(RejectedLinesShown, static_cast<int>(rejected.size()));
    for (int i = 0; i < shown; ++i)
        text += QStringLiteral("\n%1 行目：%2").arg(Count(rejected[i].Line), rejected[i].Reason);
    if (count > shown)
        text += QStringLiteral("\nほかに %1 行あります。").arg(Count(count - shown));
    return text;
}

QString ImportQuestion(const TImportPlan& plan) {
    QString text = GameLines(plan.Loto6, true) + GameLines(plan.MiniLoto, true);
    text.chop(1);
    text += RejectedLinesText(plan.Rejected, plan.RejectedCount);
    return text + QStringLiteral("\n\n追加しますか？");
}

QString NothingToImportText(const TImportPlan& plan) {
    QString text = QStringLiteral("追加する新しい抽せん結果はありません。\n") +
                   GameLines(plan.Loto6, false) + GameLines(plan.MiniLoto, false);
    text.chop(1);
    return text + RejectedLinesText(plan.Rejected, plan.RejectedCount);
}
