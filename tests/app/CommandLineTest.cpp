// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as a Linux program reads it: the program's options, Qt's own options left to
// QApplication, one file, and the errors that end the program with status 2.
#include "app/CommandLine.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TAction = TCommandLine::TAction;

// Each case gives the arguments after the program's name, the action and file expected, and, for a
// failure, a text the error must contain.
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
    // Each case checks the action, the file and the exit status: 2 for Fail and 0 for everything
    // else, including help and version.
    for (const TCase& tc : cases) {
        // SCOPED_TRACE labels any failure with the case's arguments joined by spaces.
        SCOPED_TRACE(tc.Arguments.join(QLatin1Char(' ')).toStdString());
        // The program's name is put in front, as the first argument of a real start.
        const TCommandLine commandLine =
            ParseCommandLine(QStringList{QStringLiteral("korobin")} + tc.Arguments);
        EXPECT_EQ(commandLine.Action, tc.Action);
        EXPECT_EQ(commandLine.File, tc.File);
        EXPECT_EQ(commandLine.ExitCode(), tc.Action == TAction::Fail ? 2 : 0);
        // Every failure's text starts with the program name and a colon, names what was wrong, and
        // points to the help.
        if (tc.Action == TAction::Fail) {
            EXPECT_TRUE(commandLine.Text.startsWith(QStringLiteral("korobin: ")));
            EXPECT_TRUE(commandLine.Text.contains(tc.Mentions)) << commandLine.Text.toStdString();
            EXPECT_TRUE(commandLine.Text.contains(QStringLiteral("korobin --help")));
        }
    }
}

TEST(CommandLineTest, VersionIsTheBuildsOne) {
    // The version text is the program's name, the build's KOROBIN_VERSION and a line feed, with
    // nothing else.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("korobin"), QStringLiteral("--version")}).Text,
              QStringLiteral("korobin " KOROBIN_VERSION "\n"));
}

// The help names the program's own options by their English names, in Japanese; Qt's options,
// which the manual page lists, are mentioned and not listed one by one.
TEST(CommandLineTest, HelpListsTheProgramsOwnOptions) {
    // -h is used here; the table above shows it gives the same action as --help.
    const QString help = ParseCommandLine({QStringLiteral("korobin"), QStringLiteral("-h")}).Text;
    EXPECT_TRUE(help.startsWith(
        QStringLiteral("使い方: korobin [オプション] [ファイル]\n"
                       "        korobin --wheel <数字> --match <t> [--game <ゲーム>] "
                       "[--seconds <秒>]\n")));
    // Split at line feeds so each option line is compared whole, with its padding.
    const QStringList lines = help.split(QLatin1Char('\n'));
    // The descriptions line up after the widest option, "--game <ゲーム>" (15 columns).
    EXPECT_TRUE(lines.contains(QStringLiteral("  -h, --help       この説明を表示して終わります。")))
        << help.toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("  -v, --version    バージョンを表示して終わります。")))
        << help.toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("  --game <ゲーム>  --wheel のゲーム: "
                                      "loto6（ロト６）、miniloto（ミニロト）、loto7（ロト７）。")))
        << help.toStdString();
    // The wheel's options are checked by their start only: the name and its padding up to the
    // description. Counting a wide character as two columns, each option is padded to 17 columns,
    // so every description starts at column 19 after the two-space indent; "--wheel <数字>" is 14
    // columns and takes 3 spaces.
    for (const char* option : {"  --wheel <数字>   ", "  --match <t>      ", "  --seconds <秒>   "})
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith(QString::fromUtf8(option));
        })) << option;
    // Qt's options must not be listed: no help line may begin with --platform.
    for (const QString& line : lines)
        EXPECT_FALSE(line.startsWith(QStringLiteral("  --platform"))) << line.toStdString();
    // The help ends with a line feed, so the split above leaves an empty last element.
    EXPECT_TRUE(help.endsWith(QLatin1Char('\n')));
}

// Any of the wheel's options makes the command line the wheel's: its values go to the wheel's
// command, and what is wrong with them is a wrong command line like any other.
TEST(CommandLineTest, ReadsTheWheel) {
    // The text is split at single spaces, so the arguments in these strings can hold no spaces of
    // their own.
    const auto parse = [](const char* text) {
        return ParseCommandLine(QStringList{QStringLiteral("korobin")} +
                                QString::fromUtf8(text).split(QLatin1Char(' ')));
    };
    // Mini Loto gives K 5 and highest 31; the numbers stay in the order typed, --match=4 works
    // like --match 4, 1.5 seconds becomes 1500 ms, and Qt's -platform offscreen does not disturb
    // the wheel.
    const TCommandLine wheel = parse("--wheel 30,2,17,9,11,25,4,21 --match=4 --game miniloto "
                                     "--seconds 1.5 -platform offscreen");
    ASSERT_EQ(wheel.Action, TAction::Wheel) << wheel.Text.toStdString();
    EXPECT_EQ(wheel.Wheel.Request.Numbers, (std::vector<int>{30, 2, 17, 9, 11, 25, 4, 21}));
    EXPECT_EQ(wheel.Wheel.Request.K, 5);
    EXPECT_EQ(wheel.Wheel.Request.Highest, 31);
    EXPECT_EQ(wheel.Wheel.Request.Guarantee, 4);
    EXPECT_EQ(wheel.Wheel.TimeLimitMs, 1500);
    EXPECT_EQ(wheel.File, QString());

    // Without --game or --seconds, the wheel has K 6 and a limit of 3000 ms.
    const TCommandLine defaults = parse("--wheel 1,2,3,4,5,6,7,8 --match 3");
    ASSERT_EQ(defaults.Action, TAction::Wheel);
    EXPECT_EQ(defaults.Wheel.Request.K, 6);
    EXPECT_EQ(defaults.Wheel.TimeLimitMs, 3000);

    // The cases cover a missing value, an unknown option, an extra argument, a missing --wheel, an
    // unknown game and a number out of range; some reasons are only the start of the message.
    const struct {
        const char* Arguments;
        const char* Reason;
    } wrong[] = {
        {"--wheel 1,2,3,4,5,6,7,8 --match", "korobin: --match の値がありません。"},
        {"--match 3 --wheel", "korobin: --wheel の値がありません。"},
        {"--wheel 1,2,3,4,5,6,7,8 --match 3 --fast",
         "korobin: --fast というオプションはありません。"},
        {"--wheel 1,2,3,4,5,6,7,8 --match 3 extra.csv",
         "korobin: 余分な引数「extra.csv」があります。"},
        {"--match 3", "korobin: --wheel で数字をコンマ区切りで指定してください。"},
        {"--seconds 2 a.csv", "korobin: 余分な引数「a.csv」"},
        {"--game loto6", "korobin: --wheel で数字"},
        {"--wheel 1,2,3,4,5,6,7,8 --match 3 --game loto8",
         "korobin: ゲーム「loto8」は扱えません。"},
        {"--wheel 1,2,3,4,5,6,7,44 --match 3", "korobin: 数字 44 は範囲外です。"},
    };
    // Each wrong wheel command line is a failure with status 2; its text starts with the expected
    // reason and ends with the hint to the help.
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.Arguments);
        const TCommandLine commandLine = parse(c.Arguments);
        EXPECT_EQ(commandLine.Action, TAction::Fail);
        EXPECT_EQ(commandLine.ExitCode(), 2);
        EXPECT_TRUE(commandLine.Text.startsWith(QString::fromUtf8(c.Reason)))
            << commandLine.Text.toStdString();
        EXPECT_TRUE(commandLine.Text.endsWith(
            QStringLiteral("使い方は「korobin --help」で表示されます。\n")));
    }
    // Help and version come first, as with any option.
    EXPECT_EQ(parse("--wheel 1,2 --help").Action, TAction::ShowHelp);
    // --version wins over a wheel command line that has no --wheel at all, as --help did over one
    // that has no --match.
    EXPECT_EQ(parse("--version --match 3").Action, TAction::ShowVersion);
}

} // namespace
