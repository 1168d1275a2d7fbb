// SPDX-License-Identifier: GPL-3.0-or-later
// The data file of the window: where it lives, the lock on it, reading it at the start (a file
// that cannot be read is kept under another name), and writing it whenever the past-data table
// goes into the store and at the end.
#include "app/Main.h"

#include "Exception.h"
#include "app/DataFileLock.h"
#include "app/PastDataPage.h"
#include "app/Platform.h"
#include "dialogs/Dialogs.h"
#include "files/RegularFile.h"
#include "files/ShownPath.h"
#include "game/Game.h"
#include "store/DataTransfer.h"
#include "store/PreservateData.h"
#include "store/SafeFile.h"
#include "store/StoreFile.h"
#include "store/StoreReadAhead.h"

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

// What a data file holds and when it was written, for the player to compare two of them:
// "（ロト６ 12 回分、ミニロト 3 回分、2024/05/23 21:04:09 に保存）".
QString FileFacts(const QString& path, const TPreservateData* store) {
    const QString when =
        QFileInfo(path).lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (!store)
        return QStringLiteral("（読み込めないファイル、%1 に保存）").arg(when);
    // Every game whose list the file always holds, and the others when they hold draws.
    QString text = QStringLiteral("（");
    for (const TGame* game : TGame::All()) {
        if (game->ListAlwaysWritten() || store->Count(*game) > 0)
            text += QStringLiteral("%1 %2 回分、").arg(game->Name()).arg(store->Count(*game));
    }
    return text + QStringLiteral("%1 に保存）").arg(when);
}

// The question about a complete, newer leftover: it names both files with what they hold, and
// asks with No as the default answer, for a file planted beside the data file must not replace
// the player's draws at one Enter.
QString LeftoverQuestion(const QString& leftover, const TPreservateData& store,
                         const QString& path) {
    std::unique_ptr<TPreservateData> current;
    try {
        current = ReadStoreFile(path);
    } catch (const Exception&) {
    }
    QString text = QStringLiteral("前回、データファイルの保存が途中で終わりました。\n"
                                  "そのとき保存しようとしたデータが残っています。\n%1\n%2\n")
                       .arg(ShownPath(leftover), FileFacts(leftover, &store));
    if (QFileInfo::exists(path))
        text += QStringLiteral("データファイル %1\n%2\nより新しいデータです。\n"
                               "使うと、今のデータファイルは別の名前で残します。\n")
                    .arg(ShownPath(path), FileFacts(path, current.get()));
    return text + QStringLiteral("こちらを使いますか？");
}

} // namespace

// The place is decided once, here: an installed program keeps the file in the player's data
// folder; a program run from its build folder or from a folder of the player's keeps it beside
// itself, and reads a file there even when the folder is read-only. Only a program that is not
// installed and finds neither a file nor a writable folder beside itself uses the data folder.
QString TForm1::DecideDataFilePath() const {
    const TPlatform& platform = TPlatform::Instance();
    const QString executableDir = platform.ExecutableDir();
    QString beside = ::DataFilePath(executableDir);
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
    TDataFileLock::TOutcome outcome = FFirstLock;
    if (outcome == TDataFileLock::TOutcome::HeldOnAnotherHost) {
        const bool takeOver = TDialogs::Instance().AskYesNo(
            nullptr,
            QStringLiteral("ロックファイル %1 によると、データファイル %2 は別のコンピューター"
                           "（%3）のコロビンが使っています。\n"
                           "そちらのコロビンがもう終わっていれば（同期しているフォルダーや USB "
                           "メモリーで、向こうで強制終了したときなど）、このまま使えます。\n"
                           "このコンピューターで使いますか？")
                .arg(ShownPath(FDataFileLock->LockFilePath()), ShownPath(FDataFilePath),
                     ShownText(FDataFileLock->OtherHost())),
            false);
        if (!takeOver || FEndRequested)
            return false;
        outcome = FDataFileLock->Lock(true);
    }
    if (outcome == TDataFileLock::TOutcome::Locked) {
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
                                     "データファイル %1 は、先に起動したコロビンが使っています。\n"
                                     "（ロックファイル %2）")
                          .arg(ShownPath(FDataFilePath), ShownPath(FDataFileLock->LockFilePath()));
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
    switch (KindOfFile(path)) {
    case TFileKind::Missing:
        return;
    case TFileKind::NotRegular:
        // A folder, a pipe or a device (or a link to one) in the file's place: it is neither read
        // nor written through or over, and a save says so.
        TDialogs::Instance().ShowInformation(
            this, QStringLiteral("データファイル %1 は使えません。").arg(ShownPath(path)) +
                      NotRegularSentence() +
                      QStringLiteral("\nこのファイルは読み込まず、上書きもしません。"));
        return;
    case TFileKind::Regular:
        break;
    }
    // The file read while the window was built, when it was.
    const std::unique_ptr<TStoreReadAhead> readAhead = std::move(FReadAhead);
    if (Guarded(this, [&] {
            FPreservateData =
                readAhead && readAhead->Path() == path ? readAhead->Take() : ReadStoreFile(path);
        }))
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
// that reads whole and is newer than the data file is offered to the player, who sees what each
// file holds and keeps the replaced file under another name; the others go. Anything else of that
// name (a link, a pipe, a folder) is no leftover of this program: it is neither offered, read nor
// removed, and the player is told.
void TForm1::OfferSavingLeftovers() {
    const QString path = FDataFilePath;
    QStringList strange;
    for (const QString& leftover : SavingLeftovers(path)) {
        if (IsLink(leftover) || KindOfFile(leftover) != TFileKind::Regular) {
            strange << leftover;
            continue;
        }
        std::unique_ptr<TPreservateData> store;
        try {
            store = ReadStoreFile(leftover);
        } catch (const Exception&) {
        }
        const QFileInfo dataFile(path);
        const bool newer =
            !dataFile.exists() || QFileInfo(leftover).lastModified() > dataFile.lastModified();
        const bool accepted =
            store && newer &&
            TDialogs::Instance().AskYesNo(this, LeftoverQuestion(leftover, *store, path), false);
        // Asked to end while the question was open: the player did not answer it, so both
        // files stay as they are.
        if (FEndRequested)
            return;
        QString keptAs;
        if (accepted && ReplaceFileKeepingOld(leftover, path, keptAs))
            continue;
        QFile::remove(leftover);
    }
    if (!strange.isEmpty()) {
        QStringList names;
        for (const QString& name : strange)
            names << ShownPath(name);
        TDialogs::Instance().ShowInformation(
            this, QStringLiteral("データファイルの保存の途中で残るファイルと同じ名前のものが"
                                 "ありますが、コロビンが残したものではないため、使わずにその"
                                 "まま残しました。\n%1")
                      .arg(names.join(QLatin1Char('\n'))));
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
    // The store holds the table's complete rows already (the table is a view of it); a number
    // still being typed goes in first.
    FPastDataPage->CommitEdit();
    const bool saved = Guarded(this, [&] { SaveDataFile(); });
    // A save that cannot be done must never keep the player from leaving: the old file stays as it
    // was. Asked to end by the system meanwhile, the program ends without asking (further).
    if (!saved && !FEndRequested &&
        !TDialogs::Instance().AskYesNo(this, QStringLiteral("保存しないで終了しますか？"), false) &&
        !FEndRequested)
        return false;
    FPastDataPage->DetachStore();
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
