// SPDX-License-Identifier: GPL-3.0-or-later
// A data file of the program read as a result file: the rows of both games become draws.
#include "history/DataFileDraws.h"

#include "Exception.h"
#include "HistoryTestSupport.h"
#include "game/Game.h"
#include "history/ImportPlan.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

QString WriteStore(const QTemporaryDir& dir, const std::vector<std::vector<int>>& loto6,
                   const std::vector<std::vector<int>>& miniLoto) {
    TPreservateData store;
    for (const auto& row : loto6)
        store.AddLt6(row.data());
    for (const auto& row : miniLoto)
        store.AddMin(row.data());
    QString path = dir.filePath(QStringLiteral("Korobin.lst"));
    WriteStoreFile(path, store);
    return path;
}

TEST(DataFileDrawsTest, RowsOfBothGamesBecomeDrawsInTheirOrder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteStore(dir,
                                    {{5, 11, 17, 24, 38, 43},
                                     {2, 19, 23, 31, 40, 44}, // 44 is no Loto 6 number
                                     {2, 19, 23, 31, 40, 42},
                                     {5, 11, 17, 24, 38, 43}, // a draw again: a draw of its own
                                     {1, 1, 2, 3, 4, 5}},     // a number twice
                                    {{3, 8, 13, 21, 31}, {0, 8, 13, 21, 30}});
    const TParsedDraws parsed = ReadDataFileDraws(path);
    EXPECT_EQ(DrawTexts(parsed), (QStringList{QStringLiteral("ロト６: 5 11 17 24 38 43"),
                                              QStringLiteral("ロト６: 2 19 23 31 40 42"),
                                              QStringLiteral("ロト６: 5 11 17 24 38 43"),
                                              QStringLiteral("ミニロト: 3 8 13 21 31")}));
    EXPECT_EQ(parsed.RejectedCount, 3);
    ASSERT_EQ(parsed.Rejected.size(), 3);
    EXPECT_EQ(parsed.Rejected[0].Line, 2);
    EXPECT_TRUE(parsed.Rejected[0].Reason.startsWith(QStringLiteral("ロト６")));
    EXPECT_EQ(parsed.Rejected[2].Line, 2);
    EXPECT_TRUE(parsed.Rejected[2].Reason.startsWith(QStringLiteral("ミニロト")));

    // Merged into a table that holds the first draw once: the repeated row is still added.
    TPreservateData table;
    const int first[] = {43, 38, 24, 17, 11, 5};
    table.AddLt6(first);
    const TImportPlan plan = PlanImport(parsed, table);
    EXPECT_EQ(plan.For(TGame::Loto6()).NewDraws.size(), 2);
    EXPECT_EQ(plan.For(TGame::Loto6()).Present, 1);
    EXPECT_EQ(plan.For(TGame::MiniLoto()).NewDraws.size(), 1);
}

TEST(DataFileDrawsTest, FileWithoutDrawsOrUnreadableFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = WriteStore(dir, {}, {});
    try {
        ReadDataFileDraws(empty);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("には抽せん結果がありません")))
            << e.Message().toStdString();
    }
    EXPECT_THROW(
        ReadDataFileDraws(QStringLiteral(KOROBIN_TEST_DATA "/store/damaged_first_byte.lst")),
        Exception);
    EXPECT_THROW(ReadDataFileDraws(dir.filePath(QStringLiteral("missing.lst"))), Exception);
}

} // namespace
