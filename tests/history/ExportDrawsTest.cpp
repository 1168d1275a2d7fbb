// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ExportDraws.h"
#include "history/ExportFile.h"
#include "history/ImportMessages.h"
#include "history/ImportPlan.h"
#include "history/ResultFile.h"
#include "store/PreservateData.h"

#include "HistoryTestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ExportDrawsTest, FileHasTheHeadingAndOneDrawALineInTableOrder) {
    const TPastRows rows = {{31, 4, 9, 14, 20}, {3, 7, 18, 22, 30}};
    EXPECT_EQ(PastDrawsCsv(rows, TGame::MiniLoto()),
              QByteArray("\xEF\xBB\xBF") +
                  QStringLiteral("回,第1数字,第2数字,第3数字,第4数字,第5数字\r\n"
                                 "1,31,4,9,14,20\r\n"
                                 "2,3,7,18,22,30\r\n")
                      .toUtf8());
    EXPECT_EQ(ExportFileName(TGame::Loto6()), QStringLiteral("ロト６.csv"));
}

// Rows as a player keeps them: numbers in any order, some combinations more than once.
TPastRows TypedRows(const TGame& game, int count) {
    QRandomGenerator random(20001005u + game.Count());
    TPastRows rows;
    for (int r = 0; r < count; ++r) {
        if (r % 97 == 50) {
            rows.append(rows[r / 2]); // drawn again
            continue;
        }
        QVector<int> numbers;
        while (numbers.size() < game.Count()) {
            const int n = random.bounded(1, game.Highest() + 1);
            if (!numbers.contains(n))
                numbers.append(n);
        }
        rows.append(numbers);
    }
    return rows;
}

// Exported rows, imported into an empty table, give the same table; imported into the table they
// came from, they add nothing.
TEST(ExportDrawsTest, ExportImportsBackToTheSameTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const TGame* game : {&TGame::Loto6(), &TGame::MiniLoto()}) {
        SCOPED_TRACE(game->Name().toStdString());
        const TPastRows rows = TypedRows(*game, 1200);
        const QString path = dir.filePath(ExportFileName(*game));
        WriteExportFile(path, PastDrawsCsv(rows, *game), QString());

        TPreservateData empty;
        const TImportPlan plan = PlanImport(ReadResultFile(path, game->Other()), empty);
        EXPECT_EQ(plan.RejectedCount, 0);
        ApplyImport(plan, empty);
        EXPECT_EQ(StoredRows(empty, *game), rows);
        EXPECT_EQ(empty.Count(game->Other()), 0);

        TPreservateData same;
        for (const QVector<int>& row : rows)
            same.Add(*game, row.constData());
        const TImportPlan again = PlanImport(ReadResultFile(path, game->Other()), same);
        EXPECT_EQ(NothingToImportText(again),
                  QStringLiteral("追加する新しい抽せん結果はありません。\n%1の 1,200 "
                                 "回分は、すでに過去のデータにあります。")
                      .arg(game->Name()));
    }
}

} // namespace
