// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "Exception.h"
#include "Version.h"
#include "game/Game.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QIODevice>
#include <QPair>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

const QString ProgramName = QStringLiteral("korobin");

// The options of the wheel, which take a value each.
const QString WheelOption = QStringLiteral("wheel");
const QString MatchOption = QStringLiteral("match");
const QString GameOption = QStringLiteral("game");
const QString SecondsOption = QStringLiteral("seconds");
const QStringList WheelOptions = {WheelOption, MatchOption, GameOption, SecondsOption};

// "loto6（ロト６）、miniloto（ミニロト）": the games of the table as --game takes them.
QString GameChoices() {
    QStringList choices;
    for (const TGame* game : TGame::All())
        if (!game->CommandName().isEmpty())
            choices << QStringLiteral("%1（%2）").arg(game->CommandName(), game->Name());
    return choices.join(QStringLiteral("、"));
}

// The program's own options, in the order --help lists them: every option of the program is made
// here, and ParseCommandLine reads it.
QList<QCommandLineOption> ProgramOptions() {
    return {
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("この説明を表示して終わります。")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QStringLiteral("バージョンを表示して終わります。")),
        QCommandLineOption(WheelOption,
                           QStringLiteral("選んだ数字の組合せ保証を作り、CSV で表示して終わり\n"
                                          "ます。数字はコンマで区切ります（例: 1,5,8,12,19,23,\n"
                                          "27,31）。ウィンドウは開きません。"),
                           QStringLiteral("数字")),
        QCommandLineOption(MatchOption,
                           QStringLiteral("保証する一致の数（2 から 1 口の数字の個数 - 1 まで）。\n"
                                          "選んだ数字から本数字が t 個出れば、どれか 1 口が\n"
                                          "t 個以上当たります。"),
                           QStringLiteral("t")),
        QCommandLineOption(GameOption,
                           QStringLiteral("--wheel のゲーム: %1。\n"
                                          "指定しないときは %2 です。")
                               .arg(GameChoices(), TGame::First().CommandName()),
                           QStringLiteral("ゲーム")),
        QCommandLineOption(SecondsOption,
                           QStringLiteral("--wheel で組合せを探す時間の上限（秒）。\n"
                                          "指定しないときは 3 秒です。"),
                           QStringLiteral("秒")),
    };
}

// The standard options of Qt's applications (QGuiApplication, QApplication and the X11 platform),
// which QApplication takes from the command line itself. They are accepted here so that they
// reach it, and left out of --help; the manual page names them.
QList<QCommandLineOption> QtOptions() {
    static const char* const withValue[] = {
        "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
        "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
        "display",     "geometry",           "icon",          "title",  "name",
        "visual"};
    static const char* const withoutValue[] = {"reverse", "widgetcount", "sync", "nograb",
                                               "dograb"};
    QList<QCommandLineOption> options;
    for (const char* name : withValue)
        options << QCommandLineOption(QString::fromLatin1(name), QString(),
                                      QStringLiteral("value"));
    for (const char* name : withoutValue)
        options << QCommandLineOption(QString::fromLatin1(name));
    for (QCommandLineOption& option : options)
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

// "-h, --help", "--name <value>": an option as --help shows it.
QString OptionSynopsis(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString synopsis = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        synopsis += QStringLiteral(" <%1>").arg(option.valueName());
    return synopsis;
}

// The columns a text takes in a terminal: a Japanese character takes two.
int Columns(const QString& text) {
    int columns = 0;
    for (const QChar c : text)
        columns += c.unicode() >= 0x2E80 ? 2 : 1;
    return columns;
}

QString HelpText(const QList<QCommandLineOption>& options) {
    const QString fileArgument = QStringLiteral("ファイル");
    QList<QPair<QString, QString>> optionRows;
    for (const QCommandLineOption& option : options)
        if (!(option.flags() & QCommandLineOption::HiddenFromHelp))
            optionRows.append({OptionSynopsis(option), option.description()});
    int width = Columns(fileArgument);
    for (const auto& optionRow : optionRows)
        width = std::max(width, Columns(optionRow.first));
    // Two columns; the lines of a description after its first are indented to the second.
    const auto row = [width](const QString& left, const QString& description) {
        QString lines = QStringLiteral("  ") + left +
                        QString(width + 2 - Columns(left), QLatin1Char(' ')) +
                        description.split(QLatin1Char('\n'))
                            .join(QLatin1Char('\n') + QString(width + 4, QLatin1Char(' ')));
        return lines + QLatin1Char('\n');
    };

    QString text = QStringLiteral("使い方: %1 [オプション] [%2]\n").arg(ProgramName, fileArgument);
    text += QStringLiteral("        %1 --wheel <数字> --match <t> [--game <ゲーム>] "
                           "[--seconds <秒>]\n\n")
                .arg(ProgramName);
    text +=
        QStringLiteral("ロト６とミニロトの出そうな数字を占う、コロビンのウィンドウを開きます。\n");
    text += QStringLiteral("--wheel を付けると、ウィンドウを開かずに、選んだ数字の組合せ保証を"
                           "表示します。\n");
    text += QStringLiteral("\nオプション:\n");
    for (const auto& optionRow : optionRows)
        text += row(optionRow.first, optionRow.second);
    text += QStringLiteral("\n引数:\n");
    text +=
        row(fileArgument,
            QStringLiteral("抽せん結果のファイル（CSV など）か、別のコロビンのデータファイル。\n"
                           "ウィンドウが開いてから、その当せん数字を過去のデータに追加するか\n"
                           "どうかを尋ねます。"));
    text += QStringLiteral("\nQt のアプリケーションに共通のオプション（-platform、-style など）も"
                           "使えます。\n詳しくは man korobin を見てください。\n");
    return text;
}

// The option as the command line gives it ("--frob" for the unknown name "frob").
QString AsGiven(const QStringList& arguments, const QString& name) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--"))
            break;
        QString given = argument.section(QLatin1Char('='), 0, 0);
        QString bare = given;
        while (bare.startsWith(QLatin1Char('-')))
            bare.remove(0, 1);
        if (bare == name && given.startsWith(QLatin1Char('-')))
            return given;
    }
    return QStringLiteral("--") + name;
}

QString ErrorText(const QString& error) {
    return ProgramName + QStringLiteral(": ") + error +
           QStringLiteral("\n使い方は「%1 --help」で表示されます。\n").arg(ProgramName);
}

// The wheel's option whose value is missing: the last argument names it ("--match"); empty when
// that is not why the parser failed.
QString WheelOptionWithoutValue(const QStringList& arguments) {
    if (arguments.size() < 2)
        return QString();
    const QString& last = arguments.last();
    QString bare = last;
    while (bare.startsWith(QLatin1Char('-')))
        bare.remove(0, 1);
    return last.startsWith(QLatin1Char('-')) && WheelOptions.contains(bare) ? last : QString();
}

// The wheel's command line, once the parser has read it.
TCommandLine WheelCommandLine(const QCommandLineParser& parser) {
    TCommandLine commandLine;
    const QStringList extra = parser.positionalArguments();
    try {
        if (!extra.isEmpty())
            throw Exception(
                QStringLiteral("余分な引数「%1」があります。--wheel はファイルを取りません。")
                    .arg(extra.first()));
        TWheelArguments values;
        const auto take = [&parser](const QString& name, std::optional<QString>& value) {
            if (parser.isSet(name))
                value = parser.value(name);
        };
        take(WheelOption, values.Numbers);
        take(MatchOption, values.Match);
        take(GameOption, values.Game);
        take(SecondsOption, values.Seconds);
        commandLine.Wheel = ParseWheelCommand(values);
        commandLine.Action = TCommandLine::TAction::Wheel;
    } catch (const Exception& e) {
        commandLine.Action = TCommandLine::TAction::Fail;
        commandLine.Text = ErrorText(e.Message());
    }
    return commandLine;
}

} // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options have one dash and long names ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> programOptions = ProgramOptions();
    parser.addOptions(programOptions);
    parser.addOptions(QtOptions());
    parser.addPositionalArgument(QStringLiteral("file"), QString());

    TCommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.Action = TCommandLine::TAction::Fail;
        const QStringList unknown = parser.unknownOptionNames();
        const QString withoutValue = WheelOptionWithoutValue(arguments);
        commandLine.Text = ErrorText(
            !unknown.isEmpty() ? QStringLiteral("%1 というオプションはありません。")
                                     .arg(AsGiven(arguments, unknown.first()))
            : !withoutValue.isEmpty()
                ? QStringLiteral("%1 の値がありません。").arg(withoutValue)
                : QStringLiteral("コマンドラインを読めません（%1）").arg(parser.errorText()));
        return commandLine;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        commandLine.Action = TCommandLine::TAction::ShowHelp;
        commandLine.Text = HelpText(programOptions);
        return commandLine;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        commandLine.Action = TCommandLine::TAction::ShowVersion;
        commandLine.Text = ProgramName + QStringLiteral(" " KOROBIN_VERSION "\n");
        return commandLine;
    }
    if (std::any_of(WheelOptions.cbegin(), WheelOptions.cend(),
                    [&parser](const QString& name) { return parser.isSet(name); }))
        return WheelCommandLine(parser);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        commandLine.Action = TCommandLine::TAction::Fail;
        commandLine.Text = ErrorText(QStringLiteral("ファイルは１つだけ指定できます。"));
        return commandLine;
    }
    if (!files.isEmpty())
        commandLine.File = files.first();
    return commandLine;
}

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide) {
        for (int i = 0; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

int AnswerCommandLine(const TCommandLine& commandLine) {
    std::FILE* stream = commandLine.Action == TCommandLine::TAction::Fail ? stderr : stdout;
    std::fputs(commandLine.Text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    return commandLine.ExitCode();
}

int RunWheelCommandLine(const TCommandLine& commandLine) {
    QTextStream out(stdout, QIODevice::WriteOnly);
    const int status = RunWheelCommand(commandLine.Wheel, out);
    if (status != 0) {
        std::fputs((ProgramName + QStringLiteral(": 標準出力に書き込めません。\n"))
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        std::fflush(stderr);
    }
    return status;
}
