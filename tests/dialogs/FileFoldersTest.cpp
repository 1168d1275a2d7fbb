// SPDX-License-Identifier: GPL-3.0-or-later
// Where the file dialogs open: the folder chosen last for the same command, else the documents
// folder, else the home folder; never a folder that does not exist.
#include "dialogs/FileFolders.h"

#include "common/FakeHome.h"
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

void WriteFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(FileFoldersTest, DocumentsWhenTheFolderExistsElseHome) {
    struct TCase {
        const char* Name;
        const char* UserDirs;  // the contents of ~/.config/user-dirs.dirs; none when null
        const char* Folder;    // a folder made in the home folder; none when null
        bool DocumentsIsAFile; // ~/Documents is a file
        const char* Expected;  // relative to the home folder
    };
    const TCase cases[] = {
        {"no documents folder", nullptr, nullptr, false, ""},
        {"Documents", nullptr, "Documents", false, "Documents"},
        {"Documents is a file", nullptr, nullptr, true, ""},
        {"renamed and present", "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n", "ドキュメント", false,
         "ドキュメント"},
        {"renamed and missing", "XDG_DOCUMENTS_DIR=\"$HOME/ドキュメント\"\n", "Documents", false,
         ""},
    };
    for (const TCase& tc : cases) {
        SCOPED_TRACE(tc.Name);
        const TFakeHome home;
        if (tc.UserDirs) {
            home.MakeFolder(QStringLiteral(".config"));
            WriteFile(home.Path() + QStringLiteral("/.config/user-dirs.dirs"), tc.UserDirs);
        }
        if (tc.Folder)
            home.MakeFolder(QString::fromUtf8(tc.Folder));
        if (tc.DocumentsIsAFile)
            WriteFile(home.Path() + QStringLiteral("/Documents"), "not a folder");
        const QString expected = QDir(home.Path()).filePath(QString::fromUtf8(tc.Expected));
        EXPECT_EQ(QDir(DocumentsOrHomeFolder()), QDir(expected));
        EXPECT_EQ(QDir(StartFolder(TFileCommand::Import)), QDir(expected));
        EXPECT_EQ(QDir(StartFolder(TFileCommand::Export)), QDir(expected));
    }
}

TEST(FileFoldersTest, EachCommandStartsWhereItsFileWasChosenLast) {
    const TFakeHome home;
    const QString documents = home.MakeFolder(QStringLiteral("Documents"));
    const QString downloads = home.MakeFolder(QStringLiteral("Downloads"));
    const QString exports = home.MakeFolder(QStringLiteral("表/書き出し"));

    RememberFolder(TFileCommand::Import, downloads + QStringLiteral("/loto6.csv"));
    EXPECT_EQ(StartFolder(TFileCommand::Import), downloads);
    EXPECT_EQ(StartFolder(TFileCommand::Export), documents);
    RememberFolder(TFileCommand::Export, exports + QStringLiteral("/計算結果_ロト６.csv"));
    EXPECT_EQ(StartFolder(TFileCommand::Import), downloads);
    EXPECT_EQ(StartFolder(TFileCommand::Export), exports);

    // Kept in the player's settings of Korobin, and read back by a new program.
    const QString file = TFakeHome::SettingsFolder() + QStringLiteral("/Korobin/Korobin.conf");
    ASSERT_TRUE(QFile::exists(file));
    QSettings settings(file, QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Folders/Import")).toString(), downloads);
    EXPECT_EQ(TSettings().LastFolder(TFileCommand::Export), exports);

    // A remembered folder that has gone is passed over.
    ASSERT_TRUE(QDir(downloads).removeRecursively());
    EXPECT_EQ(StartFolder(TFileCommand::Import), documents);
}

// Runs look on the file dialog that the call opens; look answers it.
void WithOpenFileDialog(const std::function<void()>& open,
                        const std::function<void(QFileDialog&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        look(*dialog);
    });
    open();
    EXPECT_TRUE(seen);
}

// The real dialogs: without a documents folder the save dialog offers the suggested name in the
// home folder (not a file called "Documents"), and the folder of the answer is where the command
// opens next time.
TEST(FileFoldersTest, RealDialogsStartInAFolderThatExistsAndRememberTheAnswer) {
    const TFakeHome home;
    const QString chosen = home.MakeFolder(QStringLiteral("抽せん結果"));
    const QString draws = chosen + QStringLiteral("/loto6.csv");
    WriteFile(draws, "1,2,3,4,5,6\n");

    QString saved;
    WithOpenFileDialog(
        [&] {
            saved = TDialogs::Instance().AskSaveFileName(
                nullptr, TFileCommand::Export, QStringLiteral("書き出す"),
                QStringLiteral("計算結果_ロト６.csv"), QStringLiteral("CSV ファイル (*.csv)"));
        },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(QDir(dialog.directory()), QDir(home.Path()));
            EXPECT_EQ(
                dialog.selectedFiles(),
                QStringList{QDir(home.Path()).filePath(QStringLiteral("計算結果_ロト６.csv"))});
            dialog.reject();
        });
    EXPECT_TRUE(saved.isEmpty());
    EXPECT_TRUE(TSettings().LastFolder(TFileCommand::Export).isEmpty()) << "a cancel is no answer";

    QString opened;
    WithOpenFileDialog(
        [&] {
            opened = TDialogs::Instance().AskOpenFileName(nullptr, TFileCommand::Import,
                                                          QStringLiteral("読み込む"),
                                                          QStringLiteral("CSV (*.csv)"));
        },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(QDir(dialog.directory()), QDir(home.Path()));
            dialog.selectFile(draws);
            static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept is protected
        });
    EXPECT_EQ(opened, draws);

    WithOpenFileDialog(
        [&] {
            TDialogs::Instance().AskOpenFileName(nullptr, TFileCommand::Import,
                                                 QStringLiteral("読み込む"),
                                                 QStringLiteral("CSV (*.csv)"));
        },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(QDir(dialog.directory()), QDir(chosen));
            dialog.reject();
        });
    WithOpenFileDialog(
        [&] {
            TDialogs::Instance().AskSaveFileName(nullptr, TFileCommand::Export,
                                                 QStringLiteral("書き出す"),
                                                 QStringLiteral("a.csv"), QString());
        },
        [&](QFileDialog& dialog) {
            EXPECT_EQ(QDir(dialog.directory()), QDir(home.Path()))
                << "export has a folder of its own";
            dialog.reject();
        });
}

} // namespace
