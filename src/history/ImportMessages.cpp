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
    if (adding && import.CertainCount() > 0)
        text += QStringLiteral("%1の新しい抽せん結果 %2 回分を、過去のデータの最後に追加します。\n")
                    .arg(name, Count(import.CertainCount()));
    if (import.Present > 0)
        text += QStringLiteral("%1の %2 回分は、すでに過去のデータにあります。\n")
                    .arg(name, Count(import.Present));
    if (import.Repeated > 0)
        text +=
            QStringLiteral("%1の %2 行は、同じ回の抽せん結果が重ねて書かれているので除きます。\n")
                .arg(name, Count(import.Repeated));
    return text;
}

// The lines of every game of the plan, in the order of the game table.
QString AllGameLines(const TImportPlan& plan, bool adding) {
    QString text;
    for (const TGameImport& import : plan.Games)
        text += GameLines(import, adding);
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

QString UnreadLinesText(const TParsedDraws& parsed) {
    QVector<TRejectedLine> lines = parsed.Rejected + parsed.PassedOver;
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const TRejectedLine& a, const TRejectedLine& b) { return a.Line < b.Line; });
    return RejectedLinesText(lines, parsed.RejectedCount + parsed.PassedOverCount);
}

QVector<TImportOption> ImportOptions(const TImportPlan& plan) {
    QVector<TImportOption> options;
    for (bool doubtful : {false, true}) {
        for (const TGameImport& import : plan.Games) {
            const int count = doubtful ? import.DoubtfulCount() : import.CertainCount();
            if (count == 0)
                continue;
            const QString name = import.Game->Name();
            options.append(
                {import.Game, doubtful, false,
                 doubtful
                     ? QStringLiteral("形のちがう行の%1 %2 回分も追加する").arg(name, Count(count))
                     : QStringLiteral("%1の新しい抽せん結果 %2 回分を追加する")
                           .arg(name, Count(count))});
        }
    }
    for (const TGameImport& import : plan.Games) {
        const int count = import.AmbiguousCount();
        if (count == 0)
            continue;
        options.append({import.Game, false, true,
                        QStringLiteral("どのゲームか決められない行の %2 回分を%1として追加する")
                            .arg(import.Game->Name(), Count(count))});
    }
    return options;
}

bool ImportHasChoices(const TImportPlan& plan) {
    const QVector<TImportOption> options = ImportOptions(plan);
    return options.size() > 1 ||
           (options.size() == 1 && (options[0].Doubtful || options[0].Ambiguous));
}

namespace {

// "（12 行目、15 行目など）" for the first of the lines.
QString FirstLinesText(QVector<int> lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    QStringList shown;
    for (int i = 0; i < std::min<int>(RejectedLinesShown, lines.size()); ++i)
        shown.append(Count(lines[i]));
    return QStringLiteral("%1 行あります（%2 行目%3）")
        .arg(Count(static_cast<int>(lines.size())), shown.join(QStringLiteral("、")),
             lines.size() > shown.size() ? QStringLiteral("など") : QString());
}

} // namespace

QString ImportQuestion(const TImportPlan& plan) {
    QString text = AllGameLines(plan, true);
    text.chop(1);
    const bool choices = ImportHasChoices(plan);
    if (choices) {
        // The doubtful lines and the lines of no certain game, with the first of their numbers.
        QVector<int> doubtful;
        QVector<int> ambiguous;
        QStringList games;
        for (const TGameImport& import : plan.Games) {
            for (const TDraw& draw : import.NewDraws) {
                if (draw.Ambiguous())
                    ambiguous.append(draw.Line);
                else if (draw.Doubtful)
                    doubtful.append(draw.Line);
            }
            if (import.AmbiguousCount() > 0)
                games << import.Game->Name();
        }
        if (!doubtful.isEmpty())
            text += QStringLiteral("\n\nほかの行と形のちがう行が %1。"
                                   "抽せん結果ではないかもしれないので、チェックを付けたときだけ"
                                   "追加します。")
                        .arg(FirstLinesText(doubtful));
        if (!ambiguous.isEmpty())
            text += QStringLiteral("\n\n%1のどれの抽せん結果か決められない行が %2。"
                                   "チェックを付けたゲームに追加します。")
                        .arg(games.join(QStringLiteral("・")), FirstLinesText(ambiguous));
    }
    text += RejectedLinesText(plan.Rejected, plan.RejectedCount);
    while (text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    return text + (choices ? QStringLiteral("\n\nチェックを付けた抽せん結果を追加しますか？")
                           : QStringLiteral("\n\n追加しますか？"));
}

QString NothingToImportText(const TImportPlan& plan) {
    QString text =
        QStringLiteral("追加する新しい抽せん結果はありません。\n") + AllGameLines(plan, false);
    text.chop(1);
    return text + RejectedLinesText(plan.Rejected, plan.RejectedCount);
}
