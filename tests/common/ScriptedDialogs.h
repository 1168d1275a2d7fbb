// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/Dialogs.h"

#include <QStringList>
#include <deque>

// Dialogs answered in advance: records every box, question and beep, and answers questions from
// a queue (No when the queue is empty). Installs itself for its lifetime.
class TScriptedDialogs : public TDialogs {
public:
    TScriptedDialogs() { TDialogs::SetInstance(this); }
    ~TScriptedDialogs() override { TDialogs::SetInstance(nullptr); }

    void Beep() override { ++Beeps; }
    void ShowError(QWidget*, const QString& m) override { Errors << m; }
    void ShowMessage(QWidget*, const QString& m) override { Messages << m; }
    void ShowInformation(QWidget*, const QString& m) override { Informations << m; }
    bool AskWarningYesNo(QWidget*, const QString& m) override {
        Questions << m;
        return NextAnswer();
    }
    QString AskOpenFileName(QWidget*, TFileCommand command, const QString& caption,
                            const QString&) override {
        FileCommands << command;
        FileCaptions << caption;
        return FileNames.empty() ? QString() : TakeFileName();
    }
    QString AskSaveFileName(QWidget*, TFileCommand command, const QString& caption,
                            const QString& suggested, const QString&) override {
        FileCommands << command;
        FileCaptions << caption;
        SuggestedNames << suggested;
        return FileNames.empty() ? QString() : TakeFileName();
    }
    bool AskYesNo(QWidget*, const QString& m, bool yesIsDefault) override {
        Questions << m;
        YesIsDefault << yesIsDefault;
        return NextAnswer();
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
    QStringList SuggestedNames;

private:
    QString TakeFileName() {
        const QString name = FileNames.front();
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
};
