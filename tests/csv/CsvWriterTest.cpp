// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv/CsvWriter.h"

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

} // namespace
