// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/Dialogs.h"

#include "Exception.h"
#include "dialogs/FileFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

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

// A wait for work shows nothing for this long.
constexpr int QuietWaitMs = 500;
// How often the progress bar looks at the work.
constexpr int ProgressLookMs = 50;

class TQtDialogs : public TDialogs {
public:
    void CloseOpenBoxes() override {
        // Copied: a box that goes takes itself off the list.
        const QList<QPointer<QDialog>> open = FOpen;
        for (const QPointer<QDialog>& dialog : open)
            if (dialog)
                dialog->reject();
        for (const QPointer<QEventLoop>& wait : FQuietWaits)
            if (wait)
                wait->exit(QuietClosed);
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

    bool AskChoices(QWidget* parent, const QString& message, const QStringList& choices,
                    QList<bool>& checked) override {
        QDialog dialog(parent);
        dialog.setWindowTitle(Title());
        dialog.setObjectName(QStringLiteral("ChoicesDialog"));
        auto* layout = new QVBoxLayout(&dialog);
        auto* top = new QHBoxLayout;
        auto* icon = new QLabel(&dialog);
        const int iconSize = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        icon->setPixmap(dialog.style()
                            ->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, &dialog)
                            .pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop);
        auto* text = new QLabel(message, &dialog);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setMinimumWidth(360);
        top->addWidget(icon);
        top->addWidget(text, 1);
        layout->addLayout(top);
        QList<QCheckBox*> boxes;
        for (int i = 0; i < choices.size(); ++i) {
            auto* box = new QCheckBox(choices[i], &dialog);
            box->setObjectName(QStringLiteral("ChoiceCheckBox%1").arg(i));
            box->setChecked(checked.value(i));
            layout->addWidget(box);
            boxes.append(box);
        }
        auto* buttons = new QDialogButtonBox(&dialog);
        QPushButton* yes =
            buttons->addButton(QStringLiteral("はい(&Y)"), QDialogButtonBox::YesRole);
        buttons->addButton(QStringLiteral("いいえ(&N)"), QDialogButtonBox::NoRole);
        yes->setDefault(true);
        QObject::connect(buttons, &QDialogButtonBox::clicked, &dialog,
                         [&](QAbstractButton* b) { b == yes ? dialog.accept() : dialog.reject(); });
        layout->addWidget(buttons);
        if (Exec(dialog) != QDialog::Accepted)
            return false;
        for (int i = 0; i < boxes.size(); ++i) {
            if (i < checked.size())
                checked[i] = boxes[i]->isChecked();
        }
        return true;
    }

    bool WaitForWork(QWidget* parent, const QString& message, QThread& thread,
                     const std::function<int()>& progress) override {
        const TOpenBox open;
        if (thread.isFinished())
            return true;
        {
            // The quiet start: the player's input waits until the work ends or the box shows.
            QEventLoop quiet;
            FQuietWaits.append(&quiet);
            QObject::connect(&thread, &QThread::finished, &quiet,
                             [&quiet] { quiet.exit(QuietFinished); });
            QTimer::singleShot(QuietWaitMs, &quiet, [&quiet] { quiet.exit(QuietTimedOut); });
            const int outcome = thread.isFinished()
                                    ? int(QuietFinished)
                                    : quiet.exec(QEventLoop::ExcludeUserInputEvents);
            FQuietWaits.removeAll(&quiet);
            if (outcome == QuietFinished || thread.isFinished())
                return true;
            if (outcome == QuietClosed)
                return false;
        }
        QDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("ProgressDialog"));
        dialog.setWindowTitle(Title());
        auto* layout = new QVBoxLayout(&dialog);
        auto* text = new QLabel(message, &dialog);
        text->setTextFormat(Qt::PlainText);
        layout->addWidget(text);
        auto* bar = new QProgressBar(&dialog);
        bar->setObjectName(QStringLiteral("ProgressBar"));
        bar->setRange(0, 1000);
        bar->setTextVisible(false);
        bar->setMinimumWidth(300);
        layout->addWidget(bar);
        auto* buttons = new QDialogButtonBox(&dialog);
        QPushButton* cancel =
            buttons->addButton(QStringLiteral("中止"), QDialogButtonBox::RejectRole);
        cancel->setObjectName(QStringLiteral("ProgressCancelButton"));
        layout->addWidget(buttons);
        // 中止 answers the wait at once; the caller stops the work.
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(&thread, &QThread::finished, &dialog, &QDialog::accept);
        const auto look = [&] { bar->setValue(std::clamp(progress(), 0, 1000)); };
        QTimer looks;
        QObject::connect(&looks, &QTimer::timeout, &dialog, look);
        looks.start(ProgressLookMs);
        look();
        if (thread.isFinished())
            return true;
        return Exec(dialog) == QDialog::Accepted && thread.isFinished();
    }

private:
    enum { QuietFinished = 1, QuietTimedOut = 2, QuietClosed = 3 };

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
    QList<QPointer<QEventLoop>> FQuietWaits;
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
