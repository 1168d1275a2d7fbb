// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/CsvReader.h"

#include "csv/CsvWriter.h"

#include <gtest/gtest.h>

namespace {

// All lines of text fed in pieces of the given size.
QStringList LinesOf(const QString& text, int pieceSize) {
    TCsvReader reader;
    QStringList lines;
    QString line;
    for (int i = 0; i < text.size(); i += pieceSize) {
        reader.Feed(QStringView(text).mid(i, pieceSize));
        while (reader.NextLine(line)) {
            lines.append(line);
            EXPECT_EQ(reader.LineNumber(), lines.size());
        }
    }
    reader.Finish();
    while (reader.NextLine(line))
        lines.append(line);
    return lines;
}

TEST(CsvReaderTest, LinesEndAtCrLfLfOrCrWhereverThePiecesAreCut) {
    const struct {
        const char* Text;
        QStringList Lines;
    } cases[] = {
        {"a,b\r\nc\nd\re", {"a,b", "c", "d", "e"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb\r", {"a", "", "b"}},
        {"\"x\ny\"", {"\"x", "y\""}}, // a line end inside quotes still ends the line
        {"", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        for (int piece = 1; piece <= text.size() + 1; ++piece)
            EXPECT_EQ(LinesOf(text, piece), c.Lines) << c.Text << " in pieces of " << piece;
    }
}

TEST(CsvReaderTest, FieldsAreSplitAtTheSeparatorOutsideQuotes) {
    const struct {
        const char* Line;
        QChar Separator;
        QStringList Fields;
    } cases[] = {
        {"1,2000/10/05,02", QLatin1Char(','), {"1", "2000/10/05", "02"}},
        {"3,\"200,000,000\",4", QLatin1Char(','), {"3", "200,000,000", "4"}},
        {"\"say \"\"hi\"\"\",x", QLatin1Char(','), {"say \"hi\"", "x"}},
        {",,", QLatin1Char(','), {"", "", ""}},
        {"", QLatin1Char(','), {""}},
        {"a\t\"b\tc\"\td", QLatin1Char('\t'), {"a", "b\tc", "d"}},
        {"a\t1,000\tb", QLatin1Char('\t'), {"a", "1,000", "b"}},
        {"\"open,to the end", QLatin1Char(','), {"open,to the end"}},
        {"\"a\"b,c", QLatin1Char(','), {"ab", "c"}},
        {" 1 , 2 ", QLatin1Char(','), {" 1 ", " 2 "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCsvLine(QString::fromUtf8(c.Line), c.Separator), c.Fields) << c.Line;
}

TEST(CsvReaderTest, SeparatorIsATabOrACommaOutsideQuotes) {
    const struct {
        const char* Line;
        QChar Separator;
    } cases[] = {
        {"1\t2,3", QLatin1Char('\t')}, {"\"a\tb\",c", QLatin1Char(',')},
        {"1,2", QLatin1Char(',')},     {"\"1,2\" 3", QChar()},
        {"02 08 10", QChar()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvSeparator(QString::fromUtf8(c.Line)), c.Separator) << c.Line;
}

// What the writer writes, the reader reads back field for field.
TEST(CsvReaderTest, ReadsBackWhatTheWriterWrites) {
    const QStringList fields = {"回", "200,000,000", "say \"hi\"", "", " 7", "\"", "a,\"b\",c"};
    QString line;
    for (int i = 0; i < fields.size(); ++i)
        line += (i > 0 ? QStringLiteral(",") : QString()) + CsvField(fields[i]);
    EXPECT_EQ(SplitCsvLine(line, CsvSeparator(line)), fields);
}

} // namespace
