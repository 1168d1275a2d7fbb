// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the readers of result files and of pasted text, with each game shown.
// Whatever they accept must keep the rules of a draw (a game of the table, its count of distinct
// numbers in range, the lines in order) and of the rejected lines (in order, at most the number
// kept, never more than counted). A text that both readers can take the same way (valid UTF-8
// without a byte order mark, no control characters a file may not hold) must give both the same
// draws and the same rejections.

#include "Exception.h"
#include "FuzzFiles.h"
#include "game/Game.h"
#include "history/DrawParser.h"
#include "history/ResultFile.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void Fail(const char* what, const TGame& shown) {
    std::fprintf(stderr, "%s (game shown: %s)\n", what, qPrintable(shown.ListName()));
    std::abort();
}

void CheckLines(const QVector<TRejectedLine>& lines, int count, const char* what,
                const TGame& shown) {
    if (lines.size() > TParsedDraws::MaxRejectedKept || lines.size() > count)
        Fail(what, shown);
    int previous = 0;
    for (const TRejectedLine& line : lines) {
        if (line.Line < 1 || line.Line < previous || line.Reason.isEmpty())
            Fail(what, shown);
        previous = line.Line;
    }
}

void CheckParsed(const TParsedDraws& parsed, const TGame& shown) {
    if (parsed.Draws.isEmpty())
        Fail("a reader returned no draw instead of refusing the text", shown);
    const QVector<const TGame*> games = TGame::All();
    int previousLine = 0;
    for (const TDraw& draw : parsed.Draws) {
        // A line the reader cannot tell is left to the player with the games it may be; its
        // numbers must make a draw of each of them. Only a game's count of numbers is used: a
        // line that carries more numbers than its game may keep them behind.
        const QVector<const TGame*> drawGames =
            draw.Ambiguous() ? draw.Choices() : QVector<const TGame*>{draw.Game()};
        if (drawGames.isEmpty())
            Fail("a draw without a game of the table", shown);
        for (const TGame* game : drawGames) {
            if (!game || !games.contains(game))
                Fail("a draw without a game of the table", shown);
            quint64 seen = 0;
            for (int i = 0; i < game->Count(); ++i) {
                const int n = draw.Numbers[static_cast<std::size_t>(i)];
                if (n < 1 || n > game->Highest() || ((seen >> n) & 1u))
                    Fail("a draw holds a number out of range or twice", shown);
                seen |= quint64(1) << n;
            }
        }
        if (draw.Line < 1 || draw.Line < previousLine)
            Fail("the draws are not in the order of their lines", shown);
        previousLine = draw.Line;
    }
    CheckLines(parsed.Rejected, parsed.RejectedCount, "broken list of rejected lines", shown);
    CheckLines(parsed.PassedOver, parsed.PassedOverCount, "broken list of lines passed over",
               shown);
}

bool SameDraws(const TParsedDraws& a, const TParsedDraws& b) {
    if (a.Draws.size() != b.Draws.size() || a.RejectedCount != b.RejectedCount ||
        a.PassedOverCount != b.PassedOverCount || a.Rejected.size() != b.Rejected.size())
        return false;
    for (int i = 0; i < a.Draws.size(); ++i) {
        const TDraw& x = a.Draws[i];
        const TDraw& y = b.Draws[i];
        if (x.Game() != y.Game() || x.Numbers != y.Numbers || x.Line != y.Line ||
            x.Number != y.Number || x.Date() != y.Date() || x.Doubtful != y.Doubtful)
            return false;
    }
    for (int i = 0; i < a.Rejected.size(); ++i) {
        if (a.Rejected[i].Line != b.Rejected[i].Line)
            return false;
    }
    return true;
}

// The text a file of these bytes holds when its reader takes it for UTF-8 without a byte order
// mark and finds nothing but text in it; none otherwise.
std::optional<QString> PlainUtf8Text(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
        bytes.startsWith("\xFE\xFF"))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f' && u != u'\v' &&
            u != 0x1A)
            return std::nullopt;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QString path = Folder().filePath(QStringLiteral("results.csv"));
    WriteFile(path, input);
    const std::optional<QString> text = PlainUtf8Text(input);
    const QString pasted = text ? *text : QString::fromUtf8(input);

    for (const TGame* shown : TGame::All()) {
        std::optional<TParsedDraws> fromFile;
        try {
            fromFile = ReadResultFile(path, *shown);
        } catch (const Exception&) {
        }
        std::optional<TParsedDraws> fromPaste;
        try {
            fromPaste = ReadPastedDraws(pasted, *shown);
        } catch (const Exception&) {
        }
        if (fromFile)
            CheckParsed(*fromFile, *shown);
        if (fromPaste)
            CheckParsed(*fromPaste, *shown);
        if (text && (fromFile.has_value() != fromPaste.has_value() ||
                     (fromFile && !SameDraws(*fromFile, *fromPaste))))
            Fail("the file and the paste reader disagree on the same text", *shown);
    }
    return 0;
}
