// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheel/WheelCommand.h"

#include "Exception.h"
#include "game/Game.h"
#include "wheel/WheelSearch.h"

#include <QDateTime>
#include <QStringList>
#include <QTextStream>
#include <cmath>

namespace {

constexpr double MaxSeconds = 24 * 60 * 60;

const TGame& GameNamed(const QString& name) {
    const TGame* game = TGame::ByCommandName(name.trimmed());
    if (game == nullptr)
        throw Exception(QStringLiteral("ゲーム「%1」は扱えません。%2 のどれかを指定してください。")
                            .arg(name, WheelGameNames()));
    return *game;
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

} // namespace

TWheelCommand ParseWheelCommand(const TWheelArguments& arguments) {
    if (!arguments.Numbers)
        throw Exception(QStringLiteral("--wheel で数字をコンマ区切りで指定してください。"));
    if (!arguments.Match)
        throw Exception(QStringLiteral("--match で保証する一致の数を指定してください。"));

    TWheelCommand command;
    const TGame& game = arguments.Game ? GameNamed(*arguments.Game) : TGame::First();
    command.Request.K = game.Count();
    command.Request.Highest = game.Highest();
    command.Request.Numbers = ParseNumbers(*arguments.Numbers);
    bool ok = false;
    command.Request.Guarantee = arguments.Match->trimmed().toInt(&ok);
    if (!ok)
        throw Exception(
            QStringLiteral("--match の「%1」は整数ではありません。").arg(*arguments.Match));
    const QString problem = WheelRequestProblem(command.Request);
    if (!problem.isEmpty())
        throw Exception(problem);

    if (arguments.Seconds) {
        const double limit = arguments.Seconds->trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(limit) || limit <= 0 || limit > MaxSeconds)
            throw Exception(QStringLiteral("--seconds の「%1」は使えません。0 より大きく %2 "
                                           "以下の秒数を指定してください。")
                                .arg(*arguments.Seconds)
                                .arg(MaxSeconds));
        command.TimeLimitMs = std::max<qint64>(1, std::llround(limit * 1000));
    }
    return command;
}

QString WheelGameNames() {
    QStringList names;
    for (const TGame* game : TGame::All())
        if (!game->CommandName().isEmpty())
            names << game->CommandName();
    return names.join(QStringLiteral("、"));
}

int RunWheelCommand(const TWheelCommand& command, QTextStream& out) {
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
    return out.status() == QTextStream::Ok ? 0 : 1;
}
