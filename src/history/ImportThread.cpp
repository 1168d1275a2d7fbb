// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/ImportThread.h"

#include "history/DataFileDraws.h"
#include "store/StoreFile.h"

#include "Exception.h"
#include "HandOver.h"
#include "history/ResultFile.h"

namespace {

// The reading is most of the work; the merge takes the rest of the bar.
constexpr int ReadingPermille = 900;

} // namespace

TImportThread* TImportThread::ForFile(const QString& path, const TGame& shownGame,
                                      TGameRowSets rows, QObject* parent) {
    return new TImportThread(true, path, shownGame, std::move(rows), parent);
}

TImportThread* TImportThread::ForText(const QString& text, const TGame& shownGame,
                                      TGameRowSets rows, QObject* parent) {
    return new TImportThread(false, text, shownGame, std::move(rows), parent);
}

TImportThread::TImportThread(bool isFile, QString source, const TGame& shownGame, TGameRowSets rows,
                             QObject* parent)
    : QThread(parent), FIsFile(isFile), FSource(std::move(source)), FShownGame(shownGame),
      FRows(std::move(rows)) {}

void TImportThread::run() {
    const TReadProgress progress = [this](qint64 done, qint64 total) {
        if (total > 0)
            FPermille.store(static_cast<int>(done * ReadingPermille / total),
                            std::memory_order_relaxed);
        return !isInterruptionRequested();
    };
    const TKeepGoing keepGoing = [this] { return !isInterruptionRequested(); };
    try {
        // A data file of the program (not the window's own) gives its draws as a result file
        // does.
        TParsedDraws parsed = !FIsFile              ? ReadPastedDraws(FSource, FShownGame, progress)
                              : IsDataFile(FSource) ? ReadDataFileDraws(FSource)
                                                    : ReadResultFile(FSource, FShownGame, progress);
        // What was read is all the thread needs from here on.
        FSource.clear();
        FSource.squeeze();
        FPermille.store(ReadingPermille, std::memory_order_relaxed);
        TImportPlan plan = PlanImport(parsed, FRows, keepGoing);
        if (!isInterruptionRequested()) {
            FPlan = std::move(plan);
            FCompleted = true;
            FPermille.store(1000, std::memory_order_relaxed);
        }
    } catch (const TReadStopped&) {
    } catch (const Exception& e) {
        FError = e.Message();
    } catch (const std::bad_alloc&) {
        FError = QStringLiteral("メモリが不足しています");
    }
    // The outcome, taken over after wait().
    ReleaseHandOver(this);
}
