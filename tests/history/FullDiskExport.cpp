// SPDX-License-Identifier: GPL-3.0-or-later
// End to end on a real full file system: an export over an earlier one on a full tmpfs fails
// with the reason and leaves the earlier file byte for byte. The tmpfs is mounted in a mount
// namespace of the test's own, so nothing of it is seen outside. Exits 77 (skipped) where the
// test may not mount (not root, no namespaces).
#include "Exception.h"
#include "history/ExportFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <sched.h>
#include <sys/mount.h>

namespace {

int Skip(const char* why) {
    std::printf("SKIPPED: %s\n", why);
    return 77;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main() {
    // Before any thread exists: a namespace of mounts of this process alone.
    if (::unshare(CLONE_NEWNS) != 0)
        return Skip("no mount namespace of its own");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Skip("mounts cannot be made private");
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        return Skip("no tmpfs can be mounted");

    int failures = 0;
    const QString old = dir.filePath(QStringLiteral("export.csv"));
    const QByteArray oldBytes = QByteArray("\xEF\xBB\xBF") + "回,第1数字\r\n1,7\r\n";
    {
        QFile file(old);
        if (!file.open(QIODevice::WriteOnly) || file.write(oldBytes) != oldBytes.size())
            return 1;
    }
    // Fill the disk.
    {
        QFile fill(dir.filePath(QStringLiteral("fill")));
        if (!fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 1;
        const QByteArray block(4096, 'x');
        while (fill.write(block) == block.size()) {
        }
    }
    // A file that fits QFileDevice's write buffer (the case QSaveFile lost) and one that does not.
    for (const int size : {100, 100000}) {
        const QByteArray bytes(size, '1');
        try {
            WriteExportFile(old, bytes, QString());
            std::printf("FAILED: the export of %d bytes to a full disk reported success\n", size);
            ++failures;
        } catch (const Exception& e) {
            const QString expected =
                QStringLiteral("ファイル %1 に書き込めません。\nディスクの空き容量が足りません。\n"
                               "もとのファイルはそのままです。")
                    .arg(QDir::toNativeSeparators(old));
            if (e.Message() != expected) {
                std::printf("FAILED: the message was\n%s\n", e.what());
                ++failures;
            }
        }
        if (Bytes(old) != oldBytes) {
            std::printf("FAILED: the earlier export of the same name changed\n");
            ++failures;
        }
        if (QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size() != 2) {
            std::printf("FAILED: a temporary file was left behind\n");
            ++failures;
        }
    }
    ::umount(mountPoint.constData());
    if (failures == 0)
        std::printf("PASSED: exports to a full tmpfs fail with the reason and keep the old file\n");
    return failures == 0 ? 0 : 1;
}
