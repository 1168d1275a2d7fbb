// SPDX-License-Identifier: GPL-3.0-or-later
// The data file of the window: where it lives, the lock on it, reading it at the start (a file
// that cannot be read is kept under another name), and writing it whenever the past-data table
// goes into the store and at the end.
#include "app/Main.h"

#include "Exception.h"
#include "app/DataFileLock.h"
#include "app/Platform.h"
#include "dialogs/Dialogs.h"
#include "files/ShownPath.h"
#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSessionManager>

namespace {

// A name for a data file that could not be read: "Korobin.lst.damaged-yyyyMMdd-HHmmss", with a
// number added when that name is taken.
QString DamagedName(const QString& path) {
    const QString base = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + QStringLiteral("-%1").arg(n);
    return name;
}

} // namespace

// The place is decided once, here: an installed program keeps the file in the player's data
// folder; a program run from its build folder or from a folder of the player's keeps it beside
// itself, and reads a file there even when the folder is read-only. Only a program that is not
// installed and finds neither a file nor a writable folder beside itself uses the data folder.
QString TForm1::DecideDataFilePath() const {
    const TPlatform& platform = TPlatform::Instance();
    const QString executableDir = platform.ExecutableDir();
    const QString beside = ::DataFilePath(executableDir);
    if (!platform.IsInstalled()) {
        const QFileInfo file(beside);
        if (file.exists() || file.isSymLink() || platform.IsWritableDir(executableDir))
            return beside;
    }
    const QString dir = platform.UserDataDir();
    QDir().mkpath(dir);
    return ::DataFilePath(dir);
}

bool TForm1::AcquireDataFile(const QString& fileToImport) {
    FDataFileLock = new TDataFileLock(FDataFilePath, this);
    if (FDataFileLock->TryLock()) {
        connect(FDataFileLock, &TDataFileLock::ShowRequested, this, [this] {
            if (isMinimized())
                showNormal();
            raise();
            activateWindow();
        });
        connect(FDataFileLock, &TDataFileLock::ImportRequested, this, &TForm1::ImportFileWhenIdle);
        return true;
    }
    // A file opened while the program runs goes to the running window, which asks about it.
    if (!fileToImport.isEmpty() && FDataFileLock->AskHolderToImport(fileToImport))
        return false;
    FDataFileLock->AskHolderToShow();
    QString message = QStringLiteral("コロビンはすでに起動しています。\n"
                                     "データファイル %1 は、先に起動したコロビンが使っています。")
                          .arg(ShownPath(FDataFilePath));
    if (!fileToImport.isEmpty())
        message +=
            QStringLiteral("\nファイル %1 は読み込みませんでした。").arg(ShownPath(fileToImport));
    TDialogs::Instance().ShowInformation(nullptr, message);
    return false;
}

void TForm1::LoadDataFile() {
    OfferSavingLeftovers();
    if (FEndRequested)
        return;
    const QString path = FDataFilePath;
    if (!QFileInfo(path).isFile())
        return;
    if (Guarded(this, [&] { FPreservateData = ReadStoreFile(path); }))
        return;
    // Asked to end while the error was shown: the file stays where and as it is.
    if (FEndRequested)
        return;
    // Nothing may overwrite a file that could not be read: it may hold draws that this program
    // cannot read. It is moved aside (a rename: a link is moved itself, its target stays as it is).
    const QString aside = DamagedName(path);
    if (QFile::rename(path, aside)) {
        TDialogs::Instance().ShowInformation(
            this, QStringLiteral("読み込めなかったデータファイルを、次の名前で残しました。\n%1\n"
                                 "中身はそのままです。")
                      .arg(ShownPath(aside)));
    } else {
        FDataFileKept = true;
        TDialogs::Instance().ShowInformation(
            this,
            QStringLiteral("読み込めなかったデータファイル %1 を別の名前に移せませんでした。\n"
                           "このファイルは上書きしません。")
                .arg(ShownPath(path)));
    }
}

// A write cut short before its rename leaves a complete temporary file beside the data file. One
// that reads whole and is newer than the data file is offered to the player; the others go.
void TForm1::OfferSavingLeftovers() {
    const QString path = FDataFilePath;
    for (const QString& leftover : SavingLeftovers(path)) {
        bool complete = true;
        try {
            ReadStoreFile(leftover);
        } catch (const Exception&) {
            complete = false;
        }
        const QFileInfo data(path);
        const bool newer =
            !data.exists() || QFileInfo(leftover).lastModified() > data.lastModified();
        const bool accepted =
            complete && newer &&
            TDialogs::Instance().AskYesNo(
                this,
                QStringLiteral("前回、データファイルの保存が途中で終わりました。\n"
                               "そのとき保存しようとしたデータが残っています。\n%1\n"
                               "データファイル %2 より新しいデータです。こちらを使いますか？")
                    .arg(ShownPath(leftover), ShownPath(path)),
                true);
        // Asked to end while the question was open: the player did not answer it, so both
        // files stay as they are.
        if (FEndRequested)
            return;
        if (accepted && ReplaceFileWith(leftover, path))
            continue;
        QFile::remove(leftover);
    }
}

void TForm1::SaveDataFile() {
    if (FDataFileKept)
        throw Exception(QStringLiteral("データファイル %1 は読み込めなかったため、上書きしません。")
                            .arg(ShownPath(FDataFilePath)));
    const QString folder = QFileInfo(FDataFilePath).absolutePath();
    if (!SaveStoreAtExit(*FPreservateData, FDataFilePath, TPlatform::Instance().FreeSpace(folder)))
        throw Exception(
            QStringLiteral("ディスクの空き容量が足りないため、データファイル %1 を保存できません。")
                .arg(ShownPath(FDataFilePath)));
}

// Writes the file after the past-data table went into the store, so that a crash loses at most
// what is being typed. A failure is shown once; the close tries again and asks.
void TForm1::AutoSave() {
    if (!FPreservateData)
        return;
    try {
        SaveDataFile();
    } catch (const Exception& e) {
        if (FAutoSaveFailureShown)
            return;
        FAutoSaveFailureShown = true;
        TDialogs::Instance().ShowError(
            this, e.Message() + QStringLiteral("\n過去のデータは、コロビンを終了するときにもう一度"
                                               "保存します。"));
    }
}

bool TForm1::FormClose() {
    if (!FPreservateData)
        return true;
    const bool saved = Guarded(this, [&] {
        StoreDataGrid();
        SaveDataFile();
    });
    // A save that cannot be done must never keep the player from leaving: the old file stays as it
    // was. Asked to end by the system meanwhile, the program ends without asking (further).
    if (!saved && !FEndRequested &&
        !TDialogs::Instance().AskYesNo(this, QStringLiteral("保存しないで終了しますか？"), false) &&
        !FEndRequested)
        return false;
    FPreservateData.reset();
    return true;
}

// The desktop session is ending: the window closes as it does for the player, and a player who
// keeps it open (a failed save) keeps the session from ending.
void TForm1::CommitData(QSessionManager& manager) {
    if (!isVisible())
        return;
    RequestEnd();
    if (!FClosed && !FEndRequested && manager.allowsInteraction())
        manager.cancel();
}
