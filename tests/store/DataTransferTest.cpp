// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DataTransfer.h"
#include "Exception.h"
#include "StoreTestSupport.h"
#include "common/TestGames.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "tables/MemoryGrid.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/fsuid.h>
#include <unistd.h>
#endif

namespace {

const int Loto6 = 7;
const int MiniLoto = 6;
const int SetupRows = 11; // the past-data table after its setup
const int DefaultHeight = 24;
const int DataRowHeight = 19;

// The past-data table as its setup leaves it: 11 rows, all cells empty, the cursor on (1, 1).
TMemoryGrid SetUpGrid(int lotoCols) {
    TMemoryGrid grid(lotoCols, SetupRows);
    for (int r = 0; r < SetupRows; ++r)
        grid.SetRowHeights(r, DefaultHeight);
    return grid;
}

TRecords Draws(int count, int width) {
    TRecords draws;
    for (int i = 0; i < count; ++i) {
        std::vector<int> draw;
        for (int c = 0; c < width; ++c)
            draw.push_back(1 + (i * 7 + c * 5) % 31);
        draws.push_back(draw);
    }
    return draws;
}

void FillRow(TMemoryGrid& grid, int row, const std::vector<QString>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
        grid.SetCells(static_cast<int>(c) + 1, row, cells[c]);
}

void FillRow(TMemoryGrid& grid, int row, const std::vector<int>& numbers) {
    for (std::size_t c = 0; c < numbers.size(); ++c)
        grid.SetCells(static_cast<int>(c) + 1, row, QString::number(numbers[c]));
}

} // namespace

TEST(DataTransfer, LoadGrowsTheTableAndPutsTheCursorBelowTheDraws) {
    const struct {
        int Draws;
        int Rows;
        int CursorRow;
    } cases[] = {{0, 11, 1}, {1, 11, 2}, {9, 11, 10}, {10, 12, 11}, {12, 14, 13}};
    for (int lotoCols : {Loto6, MiniLoto}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "lotoCols " << lotoCols << ", draws " << c.Draws);
            const int k = lotoCols - 1;
            const TRecords draws = Draws(c.Draws, k);
            TPreservateData store;
            // The other game's list holds something else, which must not show.
            if (lotoCols == Loto6)
                AddRecords(store, draws, Draws(3, 5));
            else
                AddRecords(store, Draws(3, 6), draws);
            TMemoryGrid grid = SetUpGrid(lotoCols);
            grid.SetRow(7); // wherever the cursor was before

            LoadDataGrid(grid, store, GameWithLotoCols(lotoCols), DataRowHeight);

            ASSERT_EQ(grid.RowCount(), c.Rows);
            for (int i = 0; i < c.Draws; ++i)
                for (int col = 1; col <= k; ++col)
                    EXPECT_EQ(grid.Cells(col, i + 1), QString::number(draws[i][col - 1]))
                        << "row " << i + 1 << " col " << col;
            for (int r = c.Draws + 1; r < grid.RowCount(); ++r)
                for (int col = 1; col <= k; ++col)
                    EXPECT_TRUE(grid.Cells(col, r).isEmpty()) << "row " << r << " col " << col;
            for (int r = 1; r < grid.RowCount(); ++r)
                EXPECT_EQ(grid.Cells(0, r), QString::number(r));
            EXPECT_TRUE(grid.Cells(0, 0).isEmpty());
            for (int r = 0; r < grid.RowCount(); ++r)
                EXPECT_EQ(grid.RowHeights(r), r < SetupRows ? DefaultHeight : DataRowHeight)
                    << "row " << r;
            EXPECT_EQ(grid.Col(), 1);
            EXPECT_EQ(grid.Row(), c.CursorRow);
        }
    }
}

TEST(DataTransfer, LoadEmptiesTheLastRow) {
    TMemoryGrid grid = SetUpGrid(Loto6);
    FillRow(grid, 10, std::vector<QString>{"1", "2", "3", "4", "5", "6"});
    TPreservateData store;
    AddRecords(store, Draws(2, 6), {});
    LoadDataGrid(grid, store, GameWithLotoCols(Loto6), DataRowHeight);
    EXPECT_EQ(grid.RowCount(), 11);
    for (int col = 1; col <= 6; ++col)
        EXPECT_TRUE(grid.Cells(col, 10).isEmpty());
    EXPECT_EQ(grid.Row(), 3);
}

TEST(DataTransfer, NumberRowsKeepsTheRowWhenNoneIsEmpty) {
    TMemoryGrid grid(Loto6, 4);
    for (int r = 1; r < 4; ++r)
        FillRow(grid, r, std::vector<QString>{"1", "", "", "", "", ""});
    grid.SetCol(3);
    grid.SetRow(2);
    NumberDataRows(grid);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Cells(0, 3), QStringLiteral("3"));

    grid.SetCells(1, 3, QString()); // column 1 alone decides
    grid.SetCells(2, 1, QString());
    NumberDataRows(grid);
    EXPECT_EQ(grid.Row(), 3);
}

TEST(DataTransfer, StoreKeepsCompleteRowsInTableOrder) {
    for (int lotoCols : {Loto6, MiniLoto}) {
        SCOPED_TRACE(lotoCols);
        const int k = lotoCols - 1;
        TMemoryGrid grid = SetUpGrid(lotoCols);
        const TRecords draws = Draws(4, k);
        FillRow(grid, 1, draws[0]);
        FillRow(grid, 2, draws[1]);
        FillRow(grid, 3, draws[2]);
        grid.SetCells(k, 3, QString());           // last number missing: row 3 is skipped
        FillRow(grid, 4, draws[1]);               // a duplicate is kept
        grid.SetCells(1, 6, QStringLiteral("9")); // a row with one number only
        FillRow(grid, 10, draws[3]);              // the last row counts too
        grid.SetCells(0, 1, QStringLiteral("not a number")); // column 0 is ignored

        TPreservateData store;
        const TRecords otherLt6 = {{1, 2, 3, 4, 5, 6}};
        const TRecords otherMin = {{1, 2, 3, 4, 5}};
        AddRecords(store, Draws(2, 6), Draws(2, 5)); // replaced for the current game
        if (lotoCols == Loto6)
            AddRecords(store, {}, otherMin);
        else
            AddRecords(store, otherLt6, {});
        const TRecords otherBefore = lotoCols == Loto6 ? MinRecords(store) : Lt6Records(store);

        const TRecords expected = {draws[0], draws[1], draws[1], draws[3]};
        for (int round = 0; round < 2; ++round) { // storing twice gives the same
            SCOPED_TRACE(round);
            StoreDataGrid(grid, store, GameWithLotoCols(lotoCols));
            EXPECT_EQ(lotoCols == Loto6 ? Lt6Records(store) : MinRecords(store), expected);
            EXPECT_EQ(lotoCols == Loto6 ? MinRecords(store) : Lt6Records(store), otherBefore);
        }
    }
}

TEST(DataTransfer, StoreThenLoadGivesTheTableBack) {
    TMemoryGrid grid = SetUpGrid(MiniLoto);
    const TRecords draws = Draws(12, 5);
    TPreservateData store;
    AddRecords(store, {}, draws);
    LoadDataGrid(grid, store, GameWithLotoCols(MiniLoto), DataRowHeight);
    StoreDataGrid(grid, store, GameWithLotoCols(MiniLoto));
    EXPECT_EQ(MinRecords(store), draws);
    EXPECT_EQ(store.Lt6Count(), 0);
}

TEST(DataTransfer, CellsThatAreNoDecimalIntegerStopTheStore) {
    const struct {
        QString Text;
        bool Integer;
        int Value;
    } cases[] = {
        {QStringLiteral("43"), true, 43},
        {QStringLiteral("007"), true, 7},
        {QStringLiteral("-5"), true, -5},
        {QStringLiteral("+5"), true, 5},
        {QStringLiteral("2147483647"), true, 2147483647},
        {QStringLiteral("-2147483648"), true, -2147483647 - 1},
        {QStringLiteral("2147483648"), false, 0},
        {QStringLiteral("-2147483649"), false, 0},
        {QStringLiteral("99999999999999999999"), false, 0},
        {QStringLiteral("1a"), false, 0},
        {QStringLiteral("0x10"), false, 0},
        {QStringLiteral(" 5"), false, 0},
        {QStringLiteral("5 "), false, 0},
        {QStringLiteral("-"), false, 0},
        {QStringLiteral("１２"), false, 0}, // full-width digits
        {QStringLiteral("1.5"), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TMemoryGrid grid = SetUpGrid(Loto6);
        FillRow(grid, 1, std::vector<int>{1, 2, 3, 4, 5, 6});
        FillRow(grid, 2, std::vector<QString>{"7", "8", c.Text, "10", "11", "12"});
        FillRow(grid, 3, std::vector<int>{13, 14, 15, 16, 17, 18});
        TPreservateData store;
        QString failure;
        try {
            StoreDataGrid(grid, store, GameWithLotoCols(Loto6));
        } catch (const Exception& e) {
            failure = e.Message();
        }
        if (c.Integer) {
            EXPECT_EQ(failure, QString());
            ASSERT_EQ(store.Lt6Count(), 3);
            EXPECT_EQ(Lt6Records(store)[1][2], c.Value);
        } else {
            EXPECT_EQ(failure, QStringLiteral("'%1' は整数ではありません").arg(c.Text));
            EXPECT_EQ(Lt6Records(store), (TRecords{{1, 2, 3, 4, 5, 6}})) << "the rows above stay";
        }
    }
}

TEST(DataTransfer, DataFilePathHasOneSeparator) {
    const struct {
        const char* Dir;
        const char* Path;
    } cases[] = {
        {"/", "/Korobin.lst"},
        {"C:/", "C:/Korobin.lst"},
        {"/opt/korobin", "/opt/korobin/Korobin.lst"},
        {"/opt/korobin/", "/opt/korobin/Korobin.lst"},
        {"C:/Program Files/Korobin", "C:/Program Files/Korobin/Korobin.lst"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DataFilePath(QString::fromUtf8(c.Dir)), QString::fromUtf8(c.Path)) << c.Dir;
}

namespace {

// The worked example: one Loto 6 draw gives a 47-byte stream, so 175 bytes are needed.
struct TExitSave : testing::Test {
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        AddRecords(Store, {{5, 11, 17, 24, 38, 43}}, {});
        ASSERT_EQ(WriteStoreStream(Store).size(), 47);
    }
    QString Path() const { return Dir.filePath(QStringLiteral("Korobin.lst")); }
    QString Failure(const QString& path, qint64 freeBytes) {
        try {
            SaveStoreAtExit(Store, path, freeBytes);
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    }

    QTemporaryDir Dir;
    TPreservateData Store;
};

} // namespace

// Needed is the stream (47 bytes) plus 128; the new file is written whole beside the old one, so
// the old file's size does not count towards the room.
TEST_F(TExitSave, WritesOnlyWhenNeededIsBelowTheFreeRoom) {
    const QByteArray old(72, 'o');
    const struct {
        const char* Name;
        bool Existing; // a 72-byte file is there
        qint64 Free;
        bool Written;
    } cases[] = {
        {"existing, free 104 (with the old file 176)", true, 104, false},
        {"existing, free 175 = needed", true, 175, false},
        {"existing, free 176", true, 176, true},
        {"no file, free 175 = needed", false, 175, false},
        {"no file, free 176", false, 176, true},
        {"no file, free space unknown", false, -1, false},
        {"existing, free space unknown", true, -1, false},
        {"existing, huge free space", true, qint64(1) << 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Path());
        if (c.Existing)
            PutFile(Path(), old);
        EXPECT_EQ(SaveStoreAtExit(Store, Path(), c.Free), c.Written);
        if (c.Written) {
            EXPECT_EQ(FileBytes(Path()), WorkedExampleFile());
        } else if (c.Existing) {
            EXPECT_EQ(FileBytes(Path()), old);
        } else {
            EXPECT_FALSE(QFile::exists(Path()));
        }
    }
}

// A close that changed nothing leaves the file alone (same inode, same time stamp); any other
// content is replaced, however little it differs.
TEST_F(TExitSave, FileThatHoldsTheStoreAlreadyIsNotWrittenAgain) {
    const QByteArray same = WorkedExampleFile();
    QByteArray lastByteDiffers = same;
    lastByteDiffers[lastByteDiffers.size() - 1] = '\x01';
    const struct {
        const char* Name;
        QByteArray Old;
        bool Rewritten;
    } cases[] = {
        {"the same bytes", same, false},
        {"the last byte differs", lastByteDiffers, true},
        {"one byte more", same + QByteArray(1, '\0'), true},
        {"one byte less", same.left(same.size() - 1), true},
    };
    const QDateTime longAgo(QDate(2001, 1, 1), QTime(12, 0), Qt::UTC);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Path());
        PutFile(Path(), c.Old);
        {
            QFile file(Path());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(longAgo, QFileDevice::FileModificationTime));
        }
        EXPECT_TRUE(SaveStoreAtExit(Store, Path(), qint64(1) << 30));
        EXPECT_EQ(FileBytes(Path()), same);
        EXPECT_EQ(QFileInfo(Path()).lastModified() != longAgo, c.Rewritten);
    }
    // A file that holds the store already needs no room: nothing is written. One that differs
    // needs the room for the new file.
    EXPECT_TRUE(SaveStoreAtExit(Store, Path(), -1));
    PutFile(Path(), lastByteDiffers);
    EXPECT_FALSE(SaveStoreAtExit(Store, Path(), -1));
    EXPECT_EQ(FileBytes(Path()), lastByteDiffers);
}

TEST_F(TExitSave, FileThatCannotBeCreatedFails) {
    const QString path = Dir.filePath(QStringLiteral("missing/Korobin.lst"));
    EXPECT_EQ(Failure(path, 1000),
              QStringLiteral("ファイル %1 を作成できません\n保存のための一時ファイルを、フォルダー "
                             "%2 に作れません。フォルダーに書き込めないか、ディスクに空きがあり"
                             "ません。")
                  .arg(QDir::toNativeSeparators(path),
                       QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
}

#ifdef Q_OS_LINUX
TEST_F(TExitSave, FolderInThePlaceOfTheFileGivesAnIoError) {
    // Opening a folder for reading and writing fails with EISDIR: an error without a text of
    // its own.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Korobin.lst")));
    EXPECT_EQ(Failure(Path(), 1000),
              QStringLiteral("I/O エラー (%1)\nデータファイル %2 の場所にフォルダーがあるため、"
                             "保存できません。")
                  .arg(EISDIR)
                  .arg(QDir::toNativeSeparators(Path())));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
}

TEST_F(TExitSave, ReadOnlyFileGivesTheAccessError) {
    const QByteArray old(72, 'o');
    PutFile(Path(), old);
    ASSERT_TRUE(
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Others must reach the file through the folder.
    ASSERT_TRUE(QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    // Root may write anything; checking file access as an ordinary user makes the permission
    // bits count. The file-system user id belongs to this thread alone and is set back below.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        setfsuid(65534);
    const QString failure = Failure(Path(), qint64(1) << 40);
    if (asRoot) {
        setfsuid(0);
        ASSERT_EQ(static_cast<int>(setfsuid(static_cast<uid_t>(-1))), 0) << "fsuid restored";
    }
    EXPECT_EQ(failure, QStringLiteral("ファイルへのアクセスが拒否されました\nデータファイル %1 "
                                      "は書き込みが許されていないため、保存できません。")
                           .arg(QDir::toNativeSeparators(Path())));
    EXPECT_EQ(FileBytes(Path()), old);
}
#endif
