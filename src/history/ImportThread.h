// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/ImportPlan.h"

#include <QString>
#include <QThread>

#include <atomic>

class TGame;

// The reading and the merge plan of an import, off the UI thread, so that a large file neither
// freezes the window nor keeps the program from ending.
//
// The thread owns what it reads: the file's path or the pasted text, the game shown and the
// number sets of every game's stored rows, all taken at its construction; it never touches the
// store, a model or a widget. Its progress is an atomic the UI thread reads when it likes; its
// outcome (the plan, or the message of a failure) is read once the thread has finished.
// requestInterruption() stops it within one piece of the file (64 KB) or 65,536 draws of the
// merge; a stopped thread has neither plan nor message.
class TImportThread : public QThread {
    Q_OBJECT
public:
    // A result file at path.
    static TImportThread* ForFile(const QString& path, const TGame& shownGame, TGameRowSets rows,
                                  QObject* parent = nullptr);
    // Text pasted from the clipboard.
    static TImportThread* ForText(const QString& text, const TGame& shownGame, TGameRowSets rows,
                                  QObject* parent = nullptr);

    // How far the work is, 0 to 1000; any thread may read it.
    int Permille() const { return FPermille.load(std::memory_order_relaxed); }

    // Once the thread has finished: whether it completed (neither stopped nor failed), its plan,
    // and the message of its failure (empty unless it failed).
    bool Completed() const { return FCompleted; }
    const TImportPlan& Plan() const { return FPlan; }
    const QString& Error() const { return FError; }

protected:
    void run() override;

private:
    TImportThread(bool isFile, QString source, const TGame& shownGame, TGameRowSets rows,
                  QObject* parent);

    const bool FIsFile;
    // The path, or the text.
    QString FSource;
    const TGame& FShownGame;
    TGameRowSets FRows;
    std::atomic<int> FPermille{0};
    bool FCompleted = false;
    TImportPlan FPlan;
    QString FError;
};
