// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrinterCanvas.h"

#include "Exception.h"
#include "common/FakeHome.h"
#include "common/PdfDestinations.h"
#include "common/ScriptedDialogs.h"
#include "print/GridPrint.h"
#include "tables/MemoryGrid.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A result table of Loto 6 with 45 combinations: two printed pages.
void FillResultTable(TMemoryGrid& table) {
    // Eight columns and 46 rows give one heading row and 45 combinations. At forty rows a page,
    // that is 40 rows and then 5, so two pages.
    table.SetColCount(8);
    table.SetRowCount(46);
    table.SetPixelsPerInch(96, 96);
    table.SetColWidths(0, 40);
    for (int c = 1; c < 8; ++c) {
        table.SetColWidths(c, 60);
        table.SetCells(c, 0, QStringLiteral("No%1").arg(c));
    }
    // Column 7's heading is replaced after the loop, so it reads 出現回数 instead of No7.
    table.SetCells(7, 0, QStringLiteral("出現回数"));
    for (int r = 1; r < 46; ++r) {
        table.SetCells(0, r, QString::number(r));
        for (int c = 1; c < 7; ++c)
            table.SetCells(c, r, QString::number((r + c * 7) % 43 + 1));
        table.SetCells(7, r, QString::number(r * 13 % 97 + 1));
    }
}

// Every print kind is run, because the file name begins with a name of its own for each kind.
TEST(DefaultPrinterTest, WithoutPrinterTheJobBecomesAPdfFileAndThePlayerIsTold) {
    struct TCase {
        TPrintKind Kind;
        QString Name;
    };
    for (const TCase& tc : {TCase{TPrintKind::Results, QStringLiteral("計算結果")},
                            TCase{TPrintKind::PastData, QStringLiteral("過去のデータ")},
                            TCase{TPrintKind::Statistics, QStringLiteral("数字の統計")},
                            TCase{TPrintKind::Wheel, QStringLiteral("組合せ保証")}}) {
        SCOPED_TRACE(tc.Name.toStdString());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The test does not create this folder itself; it is handed to TPdfDestinations as the
        // place for PDF files.
        const QString folder = dir.filePath(QStringLiteral("ドキュメント"));
        TScriptedDialogs dialogs;
        TPdfDestinations destinations(folder);
        TMemoryGrid table;
        FillResultTable(table);

        // There is no parent widget, and the title comes from the current time, so only the form
        // of the file name's date and time is checked.
        PrintTableOnDefaultPrinter(nullptr, table, tc.Kind,
                                   PrintTitle(tc.Kind, QDateTime::currentDateTime()));

        const QStringList files = QDir(folder).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        // The kind's name, an eight-digit date and a six-digit time, joined by underscores.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1_\\d{8}_\\d{6}\\.pdf$").arg(tc.Name))
                        .match(files[0])
                        .hasMatch())
            << files[0].toStdString();
        QFile pdf(QDir(folder).filePath(files[0]));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF-"));
        // One page object for each of the two pages.
        int pages = 0;
        // The negative lookahead keeps the /Type /Pages tree object out of the count, leaving only
        // single page objects.
        auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))
                      .globalMatch(QString::fromLatin1(bytes));
        for (; it.hasNext(); it.next())
            ++pages;
        EXPECT_EQ(pages, 2);
        // Exactly one information message, naming the file's native path. No error message.
        ASSERT_EQ(dialogs.Informations.size(), 1);
        EXPECT_TRUE(dialogs.Informations[0].contains(QDir::toNativeSeparators(pdf.fileName())));
        EXPECT_TRUE(dialogs.Errors.isEmpty());
    }
}

// The destination lies under a plain file, so its folder can never be made, and the job must
// throw.
TEST(DefaultPrinterTest, UnwritableFolderStopsTheJobWithNoFileAndNoMessage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file stands where the folder should be.
    const QString blocker = dir.filePath(QStringLiteral("documents"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TScriptedDialogs dialogs;
    TPdfDestinations destinations(blocker + QStringLiteral("/sub"));
    TMemoryGrid table;
    FillResultTable(table);

    EXPECT_THROW(PrintTableOnDefaultPrinter(nullptr, table, TPrintKind::Results,
                                            QStringLiteral("計算結果の印刷")),
                 Exception);
    // No information message is shown, and nothing new appears beside the blocking file: neither a
    // PDF nor a folder.
    EXPECT_TRUE(dialogs.Informations.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("documents")});
}

// No printer, and the system's own folder for PDF files.
class TNoPrinter : public TPrintDestinations {
public:
    // Registering on construction and clearing on destruction ties the override to this object's
    // scope. Copying is deleted so two objects never clear the same registration.
    TNoPrinter() { SetInstance(this); }
    ~TNoPrinter() override { SetInstance(nullptr); }
    TNoPrinter(const TNoPrinter&) = delete;
    TNoPrinter& operator=(const TNoPrinter&) = delete;
    // An empty QPrinterInfo stands for no printer being available.
    QPrinterInfo Printer() const override { return QPrinterInfo(); }
};

// Without a printer the PDF file goes to the documents folder when there is one, and to the home
// folder otherwise: a missing documents folder is not made.
TEST(DefaultPrinterTest, PdfFilesGoToTheDocumentsFolderElseHome) {
    const TFakeHome home;
    TScriptedDialogs dialogs;
    const TNoPrinter destinations;
    TMemoryGrid table;
    FillResultTable(table);
    const auto print = [&] {
        PrintTableOnDefaultPrinter(nullptr, table, TPrintKind::Results,
                                   QStringLiteral("計算結果の印刷"));
    };

    // The first job runs while the home folder has no Documents folder. The PDF lands in home
    // itself, and no folder is created there.
    print();
    EXPECT_EQ(QDir(home.Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(home.Path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);

    // Once Documents exists, the next job writes its PDF there instead.
    const QString documents = home.MakeFolder(QStringLiteral("Documents"));
    print();
    EXPECT_EQ(QDir(documents).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
    // One information message is shown for each of the two jobs.
    EXPECT_EQ(dialogs.Informations.size(), 2);
}

} // namespace
