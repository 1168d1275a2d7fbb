// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as a Linux program reads it: the program's options, Qt's own options left to
// QApplication, one file, and the errors that end the program with status 2.
#include "app/CommandLine.h"

#include "Version.h"

#include <gtest/gtest.h>

namespace {

using TAction = TCommandLine::TAction;

TEST(CommandLineTest, ReadsTheActionAndTheFile) {
    struct TCase {
        QStringList Arguments; // after the program's name
        TAction Action;
        QString File;     // Run: the file to offer for import
        QString Mentions; // Fail: what the error names
    };
    const TCase cases[] = {
        {{}, TAction::Run, QString(), QString()},
        {{QStringLiteral("抽せん 結果.csv")},
         TAction::Run,
         QStringLiteral("抽せん 結果.csv"),
         QString()},
        // Qt's options reach QApplication; their values are no file.
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("a.csv")},
         TAction::Run,
         QStringLiteral("a.csv"),
         QString()},
        {{QStringLiteral("-style=Fusion"), QStringLiteral("-reverse"), QStringLiteral("--session"),
          QStringLiteral("1234"), QStringLiteral("a.csv")},
         TAction::Run,
         QStringLiteral("a.csv"),
         QString()},
        {{QStringLiteral("--"), QStringLiteral("-a.csv")},
         TAction::Run,
         QStringLiteral("-a.csv"),
         QString()},
        {{QStringLiteral("-h")}, TAction::ShowHelp, QString(), QString()},
        {{QStringLiteral("--help"), QStringLiteral("a.csv"), QStringLiteral("b.csv")},
         TAction::ShowHelp,
         QString(),
         QString()},
        {{QStringLiteral("-v")}, TAction::ShowVersion, QString(), QString()},
        {{QStringLiteral("a.csv"), QStringLiteral("--version")},
         TAction::ShowVersion,
         QString(),
         QString()},
        {{QStringLiteral("--frob")}, TAction::Fail, QString(), QStringLiteral("--frob")},
        {{QStringLiteral("-x"), QStringLiteral("a.csv")},
         TAction::Fail,
         QString(),
         QStringLiteral("-x")},
        {{QStringLiteral("--frob=1")}, TAction::Fail, QString(), QStringLiteral("--frob")},
        {{QStringLiteral("--help"), QStringLiteral("--frob")},
         TAction::Fail,
         QString(),
         QStringLiteral("--frob")},
        {{QStringLiteral("a.csv"), QStringLiteral("b.csv")},
         TAction::Fail,
         QString(),
         QStringLiteral("１つだけ")},
        {{QStringLiteral("-platform")}, TAction::Fail, QString(), QStringLiteral("-platform")},
        {{QStringLiteral("--version=2")}, TAction::Fail, QString(), QStringLiteral("--version")},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Arguments.join(QLatin1Char(' ')).toStdString());
        const TCommandLine commandLine =
            ParseCommandLine(QStringList{QStringLiteral("korobin")} + tc.Arguments);
        EXPECT_EQ(commandLine.Action, tc.Action);
        EXPECT_EQ(commandLine.File, tc.File);
        EXPECT_EQ(commandLine.ExitCode(), tc.Action == TAction::Fail ? 2 : 0);
        if (tc.Action == TAction::Fail) {
            EXPECT_TRUE(commandLine.Text.startsWith(QStringLiteral("korobin: ")));
            EXPECT_TRUE(commandLine.Text.contains(tc.Mentions)) << commandLine.Text.toStdString();
            EXPECT_TRUE(commandLine.Text.contains(QStringLiteral("korobin --help")));
        }
    }
}

TEST(CommandLineTest, VersionIsTheBuildsOne) {
    EXPECT_EQ(ParseCommandLine({QStringLiteral("korobin"), QStringLiteral("--version")}).Text,
              QStringLiteral("korobin " KOROBIN_VERSION "\n"));
}

// The help names the program's own options by their English names, in Japanese; Qt's options,
// which the manual page lists, are mentioned and not listed one by one.
TEST(CommandLineTest, HelpListsTheProgramsOwnOptions) {
    const QString help = ParseCommandLine({QStringLiteral("korobin"), QStringLiteral("-h")}).Text;
    EXPECT_TRUE(help.startsWith(QStringLiteral("使い方: korobin [オプション] [ファイル]\n")));
    const QStringList lines = help.split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("  -h, --help     この説明を表示して終わります。")))
        << help.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("  -v, --version  バージョンを表示して終わります。")))
        << help.toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("  --platform"))) << line.toStdString();
    EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
}

} // namespace
