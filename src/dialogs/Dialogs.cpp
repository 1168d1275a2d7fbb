// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Dialogs.h"

#include "Exception.h"
#include "dialogs/FileFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The application's title, which the program's own boxes carry.
QString Title() {
    return QStringLiteral("コロビン");
}

// Shows the box modally. Messages carry text from outside (names read from a data file, file
// paths), so they are shown as plain text, never as markup.
int Exec(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

// The path the player chose, whose folder the command's dialog opens in next time.
QString Remembered(TFileCommand command, const QString& path) {
    if (!path.isEmpty())
        RememberFolder(command, path);
    return path;
}

class TQtDialogs : public TDialogs {
public:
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
        return Remembered(
            command, QFileDialog::getOpenFileName(parent, caption, StartFolder(command), filter));
    }

    QString AskSaveFileName(QWidget* parent, TFileCommand command, const QString& caption,
                            const QString& suggestedName, const QString& filter) override {
        return Remembered(command, QFileDialog::getSaveFileName(
                                       parent, caption,
                                       QDir(StartFolder(command)).filePath(suggestedName), filter));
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
};

TQtDialogs qtDialogs;
TDialogs* current = nullptr;

} // namespace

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
