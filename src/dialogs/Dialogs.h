// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Settings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QThread;
class QWidget;

// Every message box, question and beep of the program goes through this seam; every box shows its
// message as plain text, so that tests can
// answer them in advance and never block on a modal dialog: a test's dialogs derive from this
// class, install themselves with SetInstance and put the real ones back when they go.
class TDialogs {
public:
    virtual ~TDialogs() = default;

    // The system's default beep.
    virtual void Beep() = 0;
    // The standard error box: title "コロビン", error icon, one OK button.
    virtual void ShowError(QWidget* parent, const QString& message) = 0;
    // A plain message box with the application's title and one OK button.
    virtual void ShowMessage(QWidget* parent, const QString& message) = 0;
    // An information box with the application's title and one OK button.
    virtual void ShowInformation(QWidget* parent, const QString& message) = 0;
    // A modal warning with Yes and No ("はい(&Y)", "いいえ(&N)") under the title "警告".
    // True only for Yes; No and closing the dialog give false.
    virtual bool AskWarningYesNo(QWidget* parent, const QString& message) = 0;
    // A question with Yes and No ("はい(&Y)", "いいえ(&N)") under the application's title; the
    // default button is Yes or No as asked. True only for Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& message, bool yesIsDefault) = 0;
    // The file dialogs of a command: the path of a file to open, or of one to write (suggested:
    // the given name); empty when the player cancels. They open in the folder the player last
    // chose for that command, else in the documents folder, else in the home folder
    // (StartFolder), and remember the folder of the file chosen.
    virtual QString AskOpenFileName(QWidget* parent, TFileCommand command, const QString& caption,
                                    const QString& filter) = 0;
    virtual QString AskSaveFileName(QWidget* parent, TFileCommand command, const QString& caption,
                                    const QString& suggestedName, const QString& filter) = 0;

    // A question with a check box for each choice and Yes and No ("はい(&Y)", "いいえ(&N)") under
    // the application's title, Yes the default. checked holds the boxes' states: as given when
    // the question opens, as the player left them when the answer is Yes. True only for Yes.
    virtual bool AskChoices(QWidget* parent, const QString& message, const QStringList& choices,
                            QList<bool>& checked) = 0;

    // Waits for work that runs on thread (started by the caller) and answers true once it has
    // finished. progress tells how far it is (0 to 1000; read on the UI thread from time to time).
    // Nothing shows for the first half second, and the player's input waits; then a modal box
    // with message, a progress bar and a 中止 button. The wait counts as an open box from its
    // start. False when the player pressed 中止 or the box was closed (CloseOpenBoxes): the
    // thread may still run, and the caller stops it.
    virtual bool WaitForWork(QWidget* parent, const QString& message, QThread& thread,
                             const std::function<int()>& progress) = 0;

    // Closes every box of the seam that is open, as the player's closing it would: a question
    // answers No, a file dialog no file. Each caller sees that answer once its box has gone; the
    // window does this when it must end while a box is open (a signal, the session's end).
    virtual void CloseOpenBoxes() = 0;

    // Whether a box of the seam is open: its caller waits for the answer, and events (a signal's
    // close among them) are delivered in the box's own event loop meanwhile.
    static bool IsBoxOpen() { return OpenBoxes > 0; }

    // The dialogs in use; the real Qt dialogs unless a test installed others.
    static TDialogs& Instance();

protected:
    // Installs d (not owned) as the dialogs in use; nullptr brings back the real ones.
    static void SetInstance(TDialogs* d);

    // A box counts as open while one of these lives.
    class TOpenBox {
    public:
        TOpenBox() { ++OpenBoxes; }
        ~TOpenBox() { --OpenBoxes; }
        TOpenBox(const TOpenBox&) = delete;
        TOpenBox& operator=(const TOpenBox&) = delete;
    };

private:
    static int OpenBoxes;
};

// Runs a handler's work; a failure (Exception) is shown in the error box and the rest of the
// work is skipped. Answers whether the work completed.
bool Guarded(QWidget* parent, const std::function<void()>& work);
