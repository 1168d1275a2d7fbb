// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/CsvWriter.h"

#include "Exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CsvWriterTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char* Field;
        const char* Written;
    } cases[] = {
        {"12", "12"},
        {"", ""},
        {"出現回数", "出現回数"},
        {"200,000,000", "\"200,000,000\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" 7", "\" 7\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.Field)), QString::fromUtf8(c.Written)) << c.Field;
}

TEST(CsvWriterTest, DocumentHasTheByteOrderMarkAndCrLfLines) {
    const QByteArray bytes =
        CsvDocument({QStringLiteral("回"), QStringLiteral("第1数字")},
                    {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("2"), ""}});
    EXPECT_EQ(bytes,
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("回,第1数字\r\n1,2\r\n2,\r\n").toUtf8());
}

TEST(CsvWriterTest, WriteReplacesTheFileOrNamesItInTheError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("draws.csv"));
    WriteCsvFile(path, "old");
    WriteCsvFile(path, "new");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "new");

    const QString missing = dir.filePath(QStringLiteral("no-such-folder/draws.csv"));
    try {
        WriteCsvFile(missing, "x");
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ファイル %1 に書き込めません。")
                                   .arg(QDir::toNativeSeparators(missing)));
    }
}

} // namespace
