// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelCommand.h"

#include "Exception.h"
#include "wheel/WheelSearch.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QTextStream>
#include <cmath>

namespace {

// The games of the command, by the name it takes.
struct TWheelGame {
    QLatin1String Name;
    int K;
    int Highest;
};
const TWheelGame WheelGames[] = {
    {QLatin1String("loto6"), 6, 43},
    {QLatin1String("miniloto"), 5, 31},
    {QLatin1String("loto7"), 7, 37},
};

constexpr double MaxSeconds = 24 * 60 * 60;

const TWheelGame& GameNamed(const QString& name) {
    for (const TWheelGame& game : WheelGames)
        if (name == game.Name)
            return game;
    throw Exception(
        QStringLiteral(
            "ゲーム「%1」は扱えません。loto6、miniloto、loto7 のどれかを指定してください。")
            .arg(name));
}

std::vector<int> ParseNumbers(const QString& text) {
    std::vector<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("--wheel の「%1」は数字ではありません。").arg(part));
        numbers.push_back(number);
    }
    return numbers;
}

// Why QCommandLineParser refused the arguments.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& arguments,
                     const QStringList& valueOptions) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("オプション「%1」は使えません。").arg(unknown.first());
    if (!arguments.isEmpty() && valueOptions.contains(arguments.last()))
        return QStringLiteral("%1 の値がありません。").arg(arguments.last());
    return QStringLiteral("コマンドラインが読めません（%1）。").arg(parser.errorText());
}

} // namespace

TWheelCommand ParseWheelCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption wheel(QStringLiteral("wheel"), QString(), QStringLiteral("numbers"));
    const QCommandLineOption match(QStringLiteral("match"), QString(), QStringLiteral("t"));
    const QCommandLineOption game(QStringLiteral("game"), QString(), QStringLiteral("game"),
                                  QStringLiteral("loto6"));
    const QCommandLineOption seconds(QStringLiteral("seconds"), QString(), QStringLiteral("s"),
                                     QStringLiteral("3"));
    parser.addOptions({wheel, match, game, seconds});
    if (!parser.parse(arguments))
        throw Exception(ParseProblem(parser, arguments,
                                     {QStringLiteral("--wheel"), QStringLiteral("--match"),
                                      QStringLiteral("--game"), QStringLiteral("--seconds")}));
    if (!parser.positionalArguments().isEmpty())
        throw Exception(QStringLiteral("余分な引数「%1」があります。")
                            .arg(parser.positionalArguments().first()));
    if (!parser.isSet(wheel))
        throw Exception(QStringLiteral("--wheel で数字をコンマ区切りで指定してください。"));
    if (!parser.isSet(match))
        throw Exception(QStringLiteral("--match で保証する一致の数を指定してください。"));

    TWheelCommand command;
    const TWheelGame& chosenGame = GameNamed(parser.value(game));
    command.Request.K = chosenGame.K;
    command.Request.Highest = chosenGame.Highest;
    command.Request.Numbers = ParseNumbers(parser.value(wheel));
    bool ok = false;
    command.Request.Guarantee = parser.value(match).trimmed().toInt(&ok);
    if (!ok)
        throw Exception(
            QStringLiteral("--match の「%1」は整数ではありません。").arg(parser.value(match)));
    const QString problem = WheelRequestProblem(command.Request);
    if (!problem.isEmpty())
        throw Exception(problem);

    const double limit = parser.value(seconds).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(limit) || limit <= 0 || limit > MaxSeconds)
        throw Exception(QStringLiteral("--seconds の「%1」は使えません。0 より大きく %2 "
                                       "以下の秒数を指定してください。")
                            .arg(parser.value(seconds))
                            .arg(MaxSeconds));
    command.TimeLimitMs = std::max<qint64>(1, std::llround(limit * 1000));
    return command;
}

int RunWheelCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    TWheelCommand command;
    try {
        command = ParseWheelCommand(arguments);
    } catch (const Exception& e) {
        err << e.Message() << QLatin1Char('\n');
        err.flush();
        return 2;
    }
    TWheelOptions options;
    options.TimeLimitMs = command.TimeLimitMs;
    options.Seed = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    const TWheelResult result = FindWheel(command.Request, options);

    for (int i = 1; i <= command.Request.K; ++i)
        out << (i > 1 ? QStringLiteral(",No") : QStringLiteral("No")) << i;
    out << QLatin1Char('\n');
    for (const std::vector<int>& line : result.Lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            out << (i > 0 ? QStringLiteral(",") : QString()) << line[i];
        out << QLatin1Char('\n');
    }
    out.flush();
    return 0;
}
