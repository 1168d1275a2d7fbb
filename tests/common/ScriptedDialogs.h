// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/Dialogs.h"

#include <QEventLoop>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <deque>
#include <functional>

// Dialogs answered in advance: records every box, question and beep, and answers questions from
// a queue (No when the queue is empty). Installs itself for its lifetime.
//
// With Nested set, a box is open as a real one is: it runs an event loop of its own, as a modal
// box does, until the program closes it (CloseOpenBoxes) or the test answers it (AnswerOpenBox);
// OnBoxShown runs inside that loop, so a test can do there what a player or the system would do
// while the box is open (a signal, the session's end). A box nobody answers gives up after
// NestedTimeoutMs and counts in Unanswered, so a test fails instead of hanging.
class TScriptedDialogs : public TDialogs {
public:
    TScriptedDialogs() { TDialogs::SetInstance(this); }
    ~TScriptedDialogs() override { TDialogs::SetInstance(nullptr); }

    void Beep() override { ++Beeps; }
    void ShowError(QWidget*, const QString& m) override {
        Errors << m;
        Open(m);
    }
    void ShowMessage(QWidget*, const QString& m) override {
        Messages << m;
        Open(m);
    }
    void ShowInformation(QWidget*, const QString& m) override {
        Informations << m;
        Open(m);
    }
    bool AskWarningYesNo(QWidget*, const QString& m) override {
        Questions << m;
        return Open(m) && NextAnswer();
    }
    QString AskOpenFileName(QWidget*, TFileCommand command, const QString& caption,
                            const QString&) override {
        FileCommands << command;
        FileCaptions << caption;
        if (!Open(caption))
            return QString();
        return FileNames.empty() ? QString() : TakeFileName();
    }
    QString AskSaveFileName(QWidget*, TFileCommand command, const QString& caption,
                            const QString& suggested, const QString&) override {
        FileCommands << command;
        FileCaptions << caption;
        SuggestedNames << suggested;
        if (!Open(caption))
            return QString();
        return FileNames.empty() ? QString() : TakeFileName();
    }
    bool AskYesNo(QWidget*, const QString& m, bool yesIsDefault) override {
        Questions << m;
        YesIsDefault << yesIsDefault;
        return Open(m) && NextAnswer();
    }

    // Records the question and its choices; ChoiceAnswers, when it has one, gives the boxes'
    // states the player leaves (else they stay as given), and the queued answer says Yes or No.
    bool AskChoices(QWidget*, const QString& m, const QStringList& choices,
                    QList<bool>& checked) override {
        Questions << m;
        YesIsDefault << true;
        Choices << choices;
        ChoicesChecked << checked;
        if (!Open(m))
            return false;
        const bool yes = NextAnswer();
        if (yes && !ChoiceAnswers.empty()) {
            checked = ChoiceAnswers.front();
            ChoiceAnswers.pop_front();
        }
        return yes;
    }

    // Waits until the thread has finished. Nested, the wait is a box as the real one is from its
    // start: OnBoxShown runs inside it, AnswerOpenBox is the player's 中止 (false), and the
    // thread's end answers it (true).
    bool WaitForWork(QWidget*, const QString& m, QThread& thread,
                     const std::function<int()>&) override {
        Works << m;
        if (!Nested) {
            thread.wait();
            return true;
        }
        if (thread.isFinished())
            return true;
        const TOpenBox open;
        QEventLoop loop;
        FLoops.append(&loop);
        QObject::connect(&thread, &QThread::finished, &loop, [&loop] { loop.exit(Finished); });
        QTimer::singleShot(0, &loop, [this, m] {
            if (OnBoxShown)
                OnBoxShown(m);
        });
        QTimer::singleShot(NestedTimeoutMs, &loop, [&loop] { loop.exit(TimedOut); });
        const int outcome = thread.isFinished() ? int(Finished) : loop.exec();
        FLoops.removeAll(&loop);
        if (outcome == TimedOut)
            ++Unanswered;
        return outcome == Finished;
    }

    void CloseOpenBoxes() override {
        ++Closings;
        for (const QPointer<QEventLoop>& loop : FLoops)
            if (loop)
                loop->exit(Closed);
    }

    // Ends the innermost open box as the player's answer (the queued answer, if it asks).
    void AnswerOpenBox() {
        if (!FLoops.isEmpty() && FLoops.last())
            FLoops.last()->exit(Answered);
    }

    int Beeps = 0;
    QStringList Errors;
    QStringList Messages;
    QStringList Informations;
    QStringList Questions;
    QList<bool> YesIsDefault; // of the AskYesNo questions, in order
    std::deque<bool> Answers;
    // The paths the file dialogs answer, in order; an empty queue is a cancel.
    std::deque<QString> FileNames;
    QList<TFileCommand> FileCommands;
    QStringList FileCaptions;
    // The questions with check boxes: their choices and the states they opened with, in order;
    // the states the player leaves, one list a question.
    QList<QStringList> Choices;
    QList<QList<bool>> ChoicesChecked;
    std::deque<QList<bool>> ChoiceAnswers;
    // The waits for work, by their messages.
    QStringList Works;
    QStringList SuggestedNames;

    bool Nested = false;
    std::function<void(const QString& message)> OnBoxShown;
    int NestedTimeoutMs = 10000;
    // Boxes closed by the program, and boxes that nobody answered in time (nested mode).
    int Closings = 0;
    int Unanswered = 0;

private:
    enum { Answered = 0, Closed = 1, TimedOut = 2, Finished = 3 };

    // The box is open until answered; false when it was closed unanswered.
    bool Open(const QString& message) {
        if (!Nested)
            return true;
        const TOpenBox open;
        QEventLoop loop;
        FLoops.append(&loop);
        QTimer::singleShot(0, &loop, [this, message] {
            if (OnBoxShown)
                OnBoxShown(message);
        });
        QTimer::singleShot(NestedTimeoutMs, &loop, [&loop] { loop.exit(TimedOut); });
        const int outcome = loop.exec();
        FLoops.removeAll(&loop);
        if (outcome == TimedOut)
            ++Unanswered;
        return outcome == Answered;
    }

    QString TakeFileName() {
        QString name = FileNames.front();
        FileNames.pop_front();
        return name;
    }
    bool NextAnswer() {
        if (Answers.empty())
            return false;
        const bool a = Answers.front();
        Answers.pop_front();
        return a;
    }

    QList<QPointer<QEventLoop>> FLoops;
};
