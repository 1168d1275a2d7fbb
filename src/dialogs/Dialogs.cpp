// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Dialogs.h"

#include "Exception.h"
#include "dialogs/FileFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// The application's title, which the program's own boxes carry.
QString Title() {
    return QStringLiteral("コロビン");
}

// The path the player chose, whose folder the command's dialog opens in next time.
QString Remembered(TFileCommand command, const QString& path) {
    if (!path.isEmpty())
        RememberFolder(command, path);
    return path;
}

class TQtDialogs : public TDialogs {
public:
    void CloseOpenBoxes() override {
        // Copied: a box that goes takes itself off the list.
        const QList<QPointer<QDialog>> open = FOpen;
        for (const QPointer<QDialog>& dialog : open)
            if (dialog)
                dialog->reject();
    }

    void Beep() override { QApplication::beep(); }

    void ShowError(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok, parent);
        Exec(box);
    }

    void ShowMessage(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::NoIcon, Title(), message, QMessageBox::Ok, parent);
        Exec(box);
    }

    void ShowInformation(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Information, Title(), message, QMessageBox::Ok, parent);
        Exec(box);
    }

    bool AskWarningYesNo(QWidget* parent, const QString& message) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("警告"), message,
                        QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        Exec(box);
        return box.clickedButton() == yes;
    }

    QString AskOpenFileName(QWidget* parent, TFileCommand command, const QString& caption,
                            const QString& filter) override {
        QFileDialog dialog(parent, caption, StartFolder(command), filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return Remembered(command, Exec(dialog) == QDialog::Accepted
                                       ? dialog.selectedFiles().value(0)
                                       : QString());
    }

    QString AskSaveFileName(QWidget* parent, TFileCommand command, const QString& caption,
                            const QString& suggestedName, const QString& filter) override {
        QFileDialog dialog(parent, caption, QDir(StartFolder(command)).filePath(suggestedName),
                           filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        return Remembered(command, Exec(dialog) == QDialog::Accepted
                                       ? dialog.selectedFiles().value(0)
                                       : QString());
    }

    bool AskYesNo(QWidget* parent, const QString& message, bool yesIsDefault) override {
        QMessageBox box(QMessageBox::Question, Title(), message, QMessageBox::NoButton, parent);
        QPushButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yesIsDefault ? yes : no);
        box.setEscapeButton(no);
        Exec(box);
        return box.clickedButton() == yes;
    }

private:
    // Shows the dialog modally and keeps it on the list of open boxes until it has gone.
    // Messages carry text from outside (names read from a data file, file paths), so a message
    // box shows plain text, never markup.
    int Exec(QDialog& dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            box->setTextFormat(Qt::PlainText);
        const TOpenBox open;
        FOpen.append(&dialog);
        const int result = dialog.exec();
        FOpen.removeAll(&dialog);
        return result;
    }

    QList<QPointer<QDialog>> FOpen;
};

TQtDialogs qtDialogs;
TDialogs* current = nullptr;

} // namespace

int TDialogs::OpenBoxes = 0;

TDialogs& TDialogs::Instance() {
    return current ? *current : qtDialogs;
}

void TDialogs::SetInstance(TDialogs* d) {
    current = d;
}

bool Guarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const Exception& e) {
        TDialogs::Instance().ShowError(parent, e.Message());
    } catch (const std::bad_alloc&) {
        TDialogs::Instance().ShowError(parent, QStringLiteral("メモリが不足しています"));
    }
    return false;
}
