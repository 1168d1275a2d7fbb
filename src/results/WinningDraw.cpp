// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/WinningDraw.h"

#include "Exception.h"
#include "game/Game.h"

#include <algorithm>

namespace {

// A value that no game has: what a run of digits too long to read becomes.
constexpr int TooLarge = 99999;

bool IsSeparator(QChar c) {
    static const QString separators = QStringLiteral(",、/+()[]");
    return c.isSpace() || separators.contains(c);
}

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

QString CountMessage(const TGame& game, int given) {
    return QStringLiteral("本数字を %1 個入力してください。入力された数字は %2 個です。")
        .arg(game.Count())
        .arg(given);
}

// "ボーナス数字は 1 個だけ入力してください。" for a game with one bonus number.
QString BonusCountMessage(const TGame& game) {
    if (game.BonusCount() == 1)
        return QStringLiteral("ボーナス数字は 1 個だけ入力してください。");
    return QStringLiteral("ボーナス数字を %1 個入力してください。").arg(game.BonusCount());
}

quint64 Bits(const QVector<int>& numbers) {
    quint64 bits = 0;
    for (int number : numbers)
        bits |= quint64(1) << number;
    return bits;
}

} // namespace

quint64 TWinningDraw::MainBits() const {
    return Bits(Main);
}

quint64 TWinningDraw::BonusBits() const {
    return Bits(Bonus);
}

TWinningDraw MakeWinningDraw(const TGame& game, QVector<int> main, QVector<int> bonus) {
    if (main.size() != game.Count())
        throw Exception(CountMessage(game, main.size()));
    if (bonus.size() != game.BonusCount())
        throw Exception(BonusCountMessage(game));
    QVector<int> all = main;
    all.append(bonus);
    for (int number : all) {
        if (number < 1 || number > game.Highest())
            throw Exception(QStringLiteral("%1 は範囲外の数字です。%2の数字は 1 から %3 までです。")
                                .arg(number)
                                .arg(game.Name())
                                .arg(game.Highest()));
    }
    std::sort(main.begin(), main.end());
    for (int i = 1; i < main.size(); ++i) {
        if (main[i] == main[i - 1])
            throw Exception(
                QStringLiteral("%1 が 2 回入力されています。本数字はすべて違う数字です。")
                    .arg(main[i]));
    }
    for (int i = 0; i < bonus.size(); ++i) {
        if (main.contains(bonus[i]))
            throw Exception(
                QStringLiteral("ボーナス数字 %1 は本数字にも入っています。ボーナス数字は"
                               "本数字と違う数字です。")
                    .arg(bonus[i]));
        if (bonus.indexOf(bonus[i]) != i)
            throw Exception(
                QStringLiteral("ボーナス数字 %1 が 2 回入力されています。ボーナス数字はすべて違う"
                               "数字です。")
                    .arg(bonus[i]));
    }
    TWinningDraw draw;
    draw.Main = main;
    draw.Bonus = bonus;
    return draw;
}

QVector<int> ParseNumbers(const QString& text) {
    // Compatibility normalisation turns full-width digits, blanks, commas, slashes and plus signs
    // into their ASCII forms.
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    QVector<int> numbers;
    int i = 0;
    while (i < normal.size()) {
        if (IsSeparator(normal[i])) {
            ++i;
            continue;
        }
        int end = i;
        while (end < normal.size() && !IsSeparator(normal[end]))
            ++end;
        const QString token = normal.mid(i, end - i);
        if (!std::all_of(token.cbegin(), token.cend(), IsAsciiDigit))
            throw Exception(QStringLiteral("「%1」は数字ではありません。数字は空白か「,」で区切って"
                                           "入力してください。")
                                .arg(token));
        // Leading zeros ("02") are no part of the value; more than five digits are more than any
        // game has.
        int first = 0;
        while (first < token.size() - 1 && token[first] == QLatin1Char('0'))
            ++first;
        numbers.append(token.size() - first > 5 ? TooLarge : token.mid(first).toInt());
        i = end;
    }
    return numbers;
}

TWinningDraw ParseWinningDraw(const TGame& game, const QString& text) {
    QVector<int> numbers = ParseNumbers(text);
    if (numbers.size() != game.Count() + game.BonusCount())
        throw Exception(QStringLiteral("本数字 %1 個とボーナス数字 %2 個を入力してください。入力"
                                       "された数字は %3 個です。")
                            .arg(game.Count())
                            .arg(game.BonusCount())
                            .arg(numbers.size()));
    const QVector<int> bonus = numbers.mid(game.Count());
    numbers.resize(game.Count());
    return MakeWinningDraw(game, numbers, bonus);
}

TWinningDraw ParseWinningDraw(const TGame& game, const QString& mainText,
                              const QString& bonusText) {
    if (bonusText.trimmed().isEmpty()) {
        const QVector<int> numbers = ParseNumbers(mainText);
        if (numbers.size() == game.Count())
            throw Exception(QStringLiteral("ボーナス数字を入力してください。"));
        if (numbers.size() != game.Count() + game.BonusCount())
            throw Exception(CountMessage(game, numbers.size()));
        return ParseWinningDraw(game, mainText);
    }
    const QVector<int> main = ParseNumbers(mainText);
    const QVector<int> bonus = ParseNumbers(bonusText);
    if (main.size() != game.Count())
        throw Exception(CountMessage(game, main.size()));
    if (bonus.size() != game.BonusCount())
        throw Exception(BonusCountMessage(game));
    return MakeWinningDraw(game, main, bonus);
}
