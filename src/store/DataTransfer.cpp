// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/DataTransfer.h"

#include "Exception.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "game/Game.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "tables/StringGridAccess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A decimal integer: an optional sign and at least one digit, within 32 bits.
bool ParseDecimal(const QString& text, int& value) {
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        magnitude = magnitude * 10 + (c.unicode() - '0');
        if (magnitude > qint64(1) << 31)
            return false; // out of range already; stop before the sum can overflow
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<qint32>::min() ||
        signedValue > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// The system's text for an I/O error is only a number: a sentence beside it says what it means
// for the player's file.
QString ErrorSentence(int errorNumber, const QString& path) {
    const QString file = ShownPath(path);
#ifdef Q_OS_UNIX
    if (errorNumber == EISDIR)
        return QStringLiteral("データファイル %1 の場所にフォルダーがあるため、保存できません。")
            .arg(file);
    if (errorNumber == ENOSPC)
        return QStringLiteral("ディスクがいっぱいのため、データファイル %1 を保存できません。")
            .arg(file);
#endif
    return QStringLiteral("データファイル %1 を開けないため、保存できません。").arg(file);
}

// The decimal text of a number; the numbers of draws share a few texts instead of making one each.
QString NumberText(int number) {
    static const QVector<QString> texts = [] {
        QVector<QString> t;
        for (int i = 0; i <= 255; ++i)
            t.append(QString::number(i));
        return t;
    }();
    return number >= 0 && number < texts.size() ? texts[number] : QString::number(number);
}

[[noreturn]] void RaiseFileAccessError(int errorNumber, bool refused, const QString& path) {
    if (refused)
        throw Exception(QStringLiteral("ファイルへのアクセスが拒否されました\n") +
                        QStringLiteral("データファイル %1 は書き込みが許されていないため、"
                                       "保存できません。")
                            .arg(ShownPath(path)));
    throw Exception(QStringLiteral("I/O エラー (%1)").arg(errorNumber) + QLatin1Char('\n') +
                    ErrorSentence(errorNumber, path));
}

// Opens the existing file at path for reading and writing, so that a file that could not be
// replaced is found before anything is written; answers its size.
qint64 ExistingFileSize(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        RaiseFileAccessError(error, error == EACCES || error == EPERM || error == EROFS, path);
    }
    struct stat info;
    const int statResult = ::fstat(fd, &info);
    const int error = errno;
    ::close(fd);
    if (statResult != 0)
        RaiseFileAccessError(error, false, path);
    return static_cast<qint64>(info.st_size);
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        RaiseFileAccessError(
            static_cast<int>(file.error()),
            file.error() == QFileDevice::PermissionsError || !QFileInfo(path).isWritable(), path);
    const qint64 size = file.size();
    file.close();
    return size;
#endif
}

// Whether the file at path holds exactly the bytes that writing the store would give it.
bool FileHolds(const QString& path, const TPreservateData& store) {
    QBuffer expected;
    expected.open(QIODevice::WriteOnly);
    WriteStoreDevice(expected, store);
    QFile file(path);
    return file.size() == expected.data().size() && file.open(QIODevice::ReadOnly) &&
           file.readAll() == expected.data();
}

} // namespace

void StoreDataGrid(const TGridReader& grid, TPreservateData& store, const TGame& game) {
    const int k = game.Count();
    store.Clear(game);
    for (int r = 1; r < grid.RowCount(); ++r) {
        bool complete = true;
        for (int c = 1; c <= k && complete; ++c)
            complete = !grid.Cells(c, r).isEmpty();
        if (!complete)
            continue;
        int numbers[TGame::MaxCount] = {};
        for (int c = 1; c <= k; ++c) {
            const QString text = grid.Cells(c, r);
            if (!ParseDecimal(text, numbers[c - 1]))
                throw Exception(QStringLiteral("'%1' は整数ではありません").arg(text));
        }
        store.Add(game, numbers);
    }
}

void LoadDataGrid(TStringGridAccess& grid, const TPreservateData& store, const TGame& game,
                  int dataRowHeight) {
    const int k = game.Count();
    const int n = store.Count(game);
    TGridUpdate update(grid);
    // The table grows to keep one free row below the last record, each new row with the height
    // dataRowHeight: all rows at once, as growing one row a record would end the same way.
    const int rows = grid.RowCount();
    if (rows < n + 2) {
        grid.SetRowCount(n + 2);
        for (int r = rows; r < n + 2; ++r)
            grid.SetRowHeights(r, dataRowHeight);
    }
    for (int i = 0; i < n; ++i) {
        int numbers[TGame::MaxCount] = {};
        store.Get(game, i, numbers);
        for (int c = 1; c <= k; ++c)
            grid.SetCells(c, i + 1, NumberText(numbers[c - 1]));
    }
    for (int c = 1; c <= k; ++c)
        grid.SetCells(c, grid.RowCount() - 1, QString());
    NumberDataRows(grid);
}

void NumberDataRows(TStringGridAccess& grid) {
    TGridUpdate update(grid);
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.SetCells(0, r, QString::number(r));
    grid.SetCol(1);
    for (int r = 1; r < grid.RowCount(); ++r) {
        if (grid.Cells(1, r).isEmpty()) {
            grid.SetRow(r);
            break;
        }
    }
}

QString DataFilePath(const QString& executableDir) {
    QString dir = executableDir;
    while (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
#ifdef Q_OS_WIN
    while (dir.endsWith(QLatin1Char('\\')))
        dir.chop(1);
#endif
    return dir + QLatin1Char('/') + QStringLiteral("Korobin.lst");
}

bool SaveStoreAtExit(const TPreservateData& store, const QString& path, qint64 freeBytes) {
    // A pipe or a device in the file's place (or at the end of its link) is never written through
    // or replaced. (A folder is found below, as a file that cannot be opened.)
    if (KindOfFile(path) == TFileKind::NotRegular && !QFileInfo(path).isDir())
        throw Exception(
            QStringLiteral("データファイル %1 は保存に使えません。").arg(ShownPath(path)) +
            NotRegularSentence());
    const qint64 needed = static_cast<qint64>(WriteStoreStream(store).size()) + 128;
    const bool exists = QFileInfo::exists(path);
    if (exists)
        ExistingFileSize(path);
    // Most closes change nothing: a file that holds these very bytes is left as it is, which
    // spares the flush to disk and the replacement that a write costs.
    if (exists && FileHolds(path, store))
        return true;
    // The new file is written whole beside the old one before it replaces it: the room it needs
    // is all free room, and the old file's size does not count.
    if (!(needed < freeBytes))
        return false;
    WriteStoreFile(path, store);
    return true;
}
