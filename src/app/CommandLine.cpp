// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "Version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QPair>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

const QString ProgramName = QStringLiteral("korobin");

// The program's own options, in the order --help lists them: every option of the program is made
// here, and ParseCommandLine reads it.
QList<QCommandLineOption> ProgramOptions() {
    return {
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QStringLiteral("この説明を表示して終わります。")),
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QStringLiteral("バージョンを表示して終わります。")),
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

    QString text =
        QStringLiteral("使い方: %1 [オプション] [%2]\n\n").arg(ProgramName, fileArgument);
    text +=
        QStringLiteral("ロト６とミニロトの出そうな数字を占う、コロビンのウィンドウを開きます。\n");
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
        const QString argument = arguments.at(i);
        if (argument == QStringLiteral("--"))
            break;
        const QString given = argument.section(QLatin1Char('='), 0, 0);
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
        commandLine.Text = ErrorText(
            unknown.isEmpty()
                ? QStringLiteral("コマンドラインを読めません（%1）").arg(parser.errorText())
                : QStringLiteral("%1 というオプションはありません。")
                      .arg(AsGiven(arguments, unknown.first())));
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
