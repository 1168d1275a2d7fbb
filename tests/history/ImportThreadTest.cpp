// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ImportThread.h"

#include "HandOver.h"

#include "HistoryTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const TGame& Loto6 = TGame::Loto6();

// A file of count Loto 6 lines without a heading, numbered on.
QString WriteDraws(const QTemporaryDir& dir, int count) {
    QByteArray bytes;
    bytes.reserve(qsizetype(count) * 24);
    for (int i = 1; i <= count; ++i) {
        const int a = 1 + i % 37;
        bytes += QByteArray::number(i) + ",2000/10/05," + QByteArray::number(a) + ',' +
                 QByteArray::number(a + 1) + ',' + QByteArray::number(a + 2) + ',' +
                 QByteArray::number(a + 3) + ',' + QByteArray::number(a + 4) + ",43\n";
    }
    return WriteFile(dir, QStringLiteral("draws.csv"), bytes);
}

// The thread reads and plans against the rows it was given, never the caller's; its outcome is
// the plan, or the message of the failure.
TEST(ImportThreadTest, PlansAgainstItsOwnRowsOrSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteDraws(dir, 10);
    TPastRows table = {{2, 3, 4, 5, 6, 43}}; // line 1's numbers
    std::unique_ptr<TImportThread> thread(
        TImportThread::ForFile(path, Loto6, TGameRowSets{{&Loto6, RowSets(table, Loto6)}}));
    table.clear();
    thread->start();
    ASSERT_TRUE(thread->wait(20000));
    AcquireHandOver(thread.get());
    ASSERT_TRUE(thread->Completed());
    EXPECT_EQ(thread->Permille(), 1000);
    EXPECT_EQ(thread->Plan().For(Loto6).Present, 1);
    EXPECT_EQ(thread->Plan().For(Loto6).NewDraws.size(), 9);
    EXPECT_TRUE(thread->Error().isEmpty());

    std::unique_ptr<TImportThread> pasted(
        TImportThread::ForText(QStringLiteral("1\t2\t3\t4\t5\n"), Loto6, {}));
    pasted->start();
    ASSERT_TRUE(pasted->wait(20000));
    AcquireHandOver(pasted.get());
    ASSERT_TRUE(pasted->Completed());
    EXPECT_EQ(pasted->Plan().For(TGame::MiniLoto()).NewDraws.size(), 1);

    std::unique_ptr<TImportThread> missing(
        TImportThread::ForFile(dir.filePath(QStringLiteral("missing.csv")), Loto6, {}));
    missing->start();
    ASSERT_TRUE(missing->wait(20000));
    AcquireHandOver(missing.get());
    EXPECT_FALSE(missing->Completed());
    EXPECT_EQ(missing->Error(),
              QStringLiteral("ファイル %1 を開けません。")
                  .arg(QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing.csv")))));
}

// Asked to stop, the thread ends within a piece of the file and has neither plan nor message.
TEST(ImportThreadTest, StopsWhenAskedAndHasNoOutcome) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteDraws(dir, 300000);
    std::unique_ptr<TImportThread> thread(TImportThread::ForFile(path, Loto6, {}));
    thread->start();
    thread->requestInterruption();
    ASSERT_TRUE(thread->wait(20000));
    AcquireHandOver(thread.get());
    EXPECT_FALSE(thread->Completed());
    EXPECT_TRUE(thread->Error().isEmpty());
    EXPECT_TRUE(thread->Plan().For(Loto6).NewDraws.isEmpty());
    EXPECT_LT(thread->Permille(), 1000);
}

} // namespace
