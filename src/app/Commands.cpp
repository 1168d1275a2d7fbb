// SPDX-License-Identifier: GPL-3.0-or-later
// The commands around the pages: import, paste and export of past draws, copy and export of the
// tables, the prize check, printing, help and closing by keyboard. Each is one action with its
// shortcut, made here, and the tables' context menus show them.
#include "app/Main.h"

#include "Exception.h"
#include "HandOver.h"
#include "app/CalculatePage.h"
#include "app/PastDataPage.h"
#include "calc/Candidates.h"
#include "calc/ResultTable.h"
#include "controls/DeferredPage.h"
#include "dialogs/Dialogs.h"
#include "files/RegularFile.h"
#include "game/Game.h"
#include "history/DataFileDraws.h"
#include "history/ExportDraws.h"
#include "history/ExportFile.h"
#include "history/ImportMessages.h"
#include "history/ImportPlan.h"
#include "history/ImportThread.h"
#include "history/ResultFile.h"
#include "results/CheckDisplay.h"
#include "results/PrizeCheckDialog.h"
#include "results/ResultsText.h"
#include "stats/StatsPage.h"
#include "store/PreservateData.h"
#include "store/StoreFile.h"
#include "tables/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

QAction* MakeAction(QWidget* owner, const QString& name, const QString& text,
                    const QKeySequence& shortcut, Qt::ShortcutContext context) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(context);
    return action;
}

// The first local file of a drop, or an empty text. Whatever stands at the path is taken, a
// folder or a pipe too: the import says why it cannot read it, rather than the drop being
// refused without a word.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && KindOfFile(url.toLocalFile()) != TFileKind::Missing)
            return url.toLocalFile();
    return QString();
}

const QString RefusedWhileRunning = QStringLiteral("計算中は過去のデータを変更できません。");

// How often a file waiting to be imported looks again whether the window is free for it.
constexpr int PendingImportRetryMs = 200;

} // namespace

void TForm1::CreateActions() {
    // On the window, whatever control has the focus.
    ImportAction =
        MakeAction(this, QStringLiteral("ImportAction"), QStringLiteral("CSVファイルから読み込む…"),
                   QKeySequence(Qt::CTRL | Qt::Key_O), Qt::WindowShortcut);
    ExportAction =
        MakeAction(this, QStringLiteral("ExportAction"), QStringLiteral("CSVファイルに書き出す…"),
                   QKeySequence(Qt::CTRL | Qt::Key_E), Qt::WindowShortcut);
    CheckAction = MakeAction(this, QStringLiteral("CheckAction"), QStringLiteral("当せん確認"),
                             QKeySequence(Qt::CTRL | Qt::Key_K), Qt::WindowShortcut);
    HistoryCheckAction =
        MakeAction(this, QStringLiteral("HistoryCheckAction"),
                   QStringLiteral("過去のデータで当せん確認"), QKeySequence(), Qt::WindowShortcut);
    FilterAction = MakeAction(this, QStringLiteral("FilterAction"), QStringLiteral("絞り込み…"),
                              QKeySequence(Qt::CTRL | Qt::Key_F), Qt::WindowShortcut);
    WheelAction = MakeAction(this, QStringLiteral("WheelAction"), QStringLiteral("組合せ保証…"),
                             QKeySequence(Qt::CTRL | Qt::Key_G), Qt::WindowShortcut);
    PrintAction = MakeAction(this, QStringLiteral("PrintAction"), QStringLiteral("印刷"),
                             QKeySequence(Qt::CTRL | Qt::Key_P), Qt::WindowShortcut);
    HelpAction = MakeAction(this, QStringLiteral("HelpAction"), QStringLiteral("ヘルプ"),
                            QKeySequence(Qt::Key_F1), Qt::WindowShortcut);
    CloseAction =
        MakeAction(this, QStringLiteral("CloseAction"), QStringLiteral("コロビンが終わる"),
                   QKeySequence(Qt::CTRL | Qt::Key_Q), Qt::WindowShortcut);
    // On the tables, while the table (not only its page) has the focus.
    PasteAction = MakeAction(this, QStringLiteral("PasteAction"), QStringLiteral("貼り付け"),
                             QKeySequence(Qt::CTRL | Qt::Key_V), Qt::WidgetShortcut);
    CopyAction = MakeAction(this, QStringLiteral("CopyAction"), QStringLiteral("コピー"),
                            QKeySequence(Qt::CTRL | Qt::Key_C), Qt::WidgetShortcut);
    SelectAllAction =
        MakeAction(this, QStringLiteral("SelectAllAction"), QStringLiteral("すべての行を選択"),
                   QKeySequence(Qt::CTRL | Qt::Key_A), Qt::WidgetShortcut);

    addActions({ImportAction, ExportAction, CheckAction, HistoryCheckAction, FilterAction,
                WheelAction, PrintAction, HelpAction, CloseAction});
    FCalculatePage->Grid()->addActions({CopyAction});
    FPastDataPage->Grid()->addActions({CopyAction, PasteAction, SelectAllAction});

    connect(ImportAction, &QAction::triggered, this, &TForm1::ImportActionExecute);
    connect(PasteAction, &QAction::triggered, this, &TForm1::PasteActionExecute);
    connect(ExportAction, &QAction::triggered, this, &TForm1::ExportActionExecute);
    connect(CopyAction, &QAction::triggered, this, &TForm1::CopyActionExecute);
    connect(SelectAllAction, &QAction::triggered, FPastDataPage, &TPastDataPage::SelectAll);
    connect(CheckAction, &QAction::triggered, this, &TForm1::CheckActionExecute);
    connect(HistoryCheckAction, &QAction::triggered, this, &TForm1::HistoryCheckActionExecute);
    connect(FilterAction, &QAction::triggered, FCalculatePage, &TCalculatePage::EditFilter);
    connect(WheelAction, &QAction::triggered, this, [this] {
        // From the statistics page, the numbers selected in its table.
        FCalculatePage->OpenWheel(CurrentPage() == FStatsPage ? Stats()->SelectedNumbers()
                                                              : QVector<int>());
    });
    // Where the toolbar's buttons would act.
    connect(PrintAction, &QAction::triggered, this, &TForm1::PrintSpeedButtonClick);
    connect(HelpAction, &QAction::triggered, this, &TForm1::HelpSpeedButtonClick);
    connect(CloseAction, &QAction::triggered, this, &TForm1::CloseSpeedButtonClick);
}

// The commands follow the page in front and the run state, as the buttons do.
void TForm1::UpdateActions() {
    if (!ImportAction)
        return;
    const bool running = IsCalculating();
    TPage* page = CurrentPage();
    ImportAction->setEnabled(!running);
    PasteAction->setEnabled(!running && page == FPastDataPage);
    ExportAction->setEnabled(page && !page->Export().Caption.isEmpty());
    CheckAction->setEnabled(!running);
    HistoryCheckAction->setEnabled(!running);
    FilterAction->setEnabled(!running);
    PrintAction->setEnabled(PrintSpeedButton->isEnabled());
}

void TForm1::ShowGridMenu(TStringGrid* grid, const QPoint& position) {
    QMenu menu(this);
    menu.addAction(CopyAction);
    if (grid == FPastDataPage->Grid()) {
        menu.addAction(PasteAction);
        menu.addAction(SelectAllAction);
        menu.addSeparator();
        menu.addAction(ImportAction);
        menu.addAction(ExportAction);
    } else {
        menu.addAction(ExportAction);
        menu.addSeparator();
        menu.addAction(CheckAction);
        menu.addAction(HistoryCheckAction);
        menu.addSeparator();
        menu.addAction(FilterAction);
        menu.addAction(WheelAction);
    }
    menu.exec(grid->viewport()->mapToGlobal(position));
}

// --- Past draws in and out -----------------------------------------------------------------------

void TForm1::ImportFile(const QString& path) {
    if (IsCalculating()) {
        TDialogs::Instance().Beep();
        TDialogs::Instance().ShowMessage(this, RefusedWhileRunning);
        return;
    }
    // A data file of the program is read as one (its draws are offered as a result file's are),
    // except the window's own, whose draws it shows already.
    if (IsDataFile(path) &&
        QFileInfo(path).canonicalFilePath() == QFileInfo(DataFilePath()).canonicalFilePath())
        return;
    const TGame& game = Game();
    RunImport(
        [&](TGameRowSets rows) { return TImportThread::ForFile(path, game, std::move(rows)); });
}

void TForm1::ImportFileWhenIdle(const QString& path) {
    FPendingImports << path;
    QTimer::singleShot(0, this, &TForm1::ImportPendingFiles);
}

// A file waits while the window is busy with something the import question must not come into:
// the start-up, an open box, a run.
void TForm1::ImportPendingFiles() {
    if (FClosed || FEndRequested || FPendingImports.isEmpty())
        return;
    if (FStartup != TStartup::Complete || IsBoxOpen() || IsCalculating()) {
        QTimer::singleShot(PendingImportRetryMs, this, &TForm1::ImportPendingFiles);
        return;
    }
    ImportFile(FPendingImports.takeFirst());
    if (!FPendingImports.isEmpty())
        QTimer::singleShot(0, this, &TForm1::ImportPendingFiles);
}

void TForm1::ImportActionExecute() {
    const QString path = TDialogs::Instance().AskOpenFileName(
        this, TFileCommand::Import, QStringLiteral("過去の当せん数字を読み込む"),
        ResultFileFilter());
    if (!path.isEmpty())
        ImportFile(path);
}

void TForm1::PasteActionExecute() {
    if (IsCalculating())
        return;
    const QString text = QApplication::clipboard()->text();
    const TGame& game = Game();
    RunImport(
        [&](TGameRowSets rows) { return TImportThread::ForText(text, game, std::move(rows)); });
}

void TForm1::RunImport(const std::function<TImportThread*(TGameRowSets)>& make) {
    // The store holds what the table shows (the table is a view of it); the reading gets the
    // number sets of its rows.
    const std::unique_ptr<TImportThread> thread(make(StoredRowSets(*FPreservateData)));
    thread->start();
    const bool finished =
        TDialogs::Instance().WaitForWork(this, QStringLiteral("抽せん結果を読み込んでいます…"),
                                         *thread, [&thread] { return thread->Permille(); });
    // 中止, or the program's end: the reading stops within a piece of the file.
    if (!finished)
        thread->requestInterruption();
    thread->wait();
    AcquireHandOver(thread.get());
    if (!finished || FEndRequested)
        return;
    if (!thread->Completed()) {
        TDialogs::Instance().ShowError(this, thread->Error());
        return;
    }
    AddImport(thread->Plan());
}

void TForm1::AddImport(const TImportPlan& plan) {
    if (plan.NewCount() == 0) {
        TDialogs::Instance().ShowInformation(this, NothingToImportText(plan));
        return;
    }
    TImportChoice choice;
    if (ImportHasChoices(plan)) {
        const QVector<TImportOption> options = ImportOptions(plan);
        QStringList texts;
        QList<bool> checked;
        for (const TImportOption& option : options) {
            texts << option.Text;
            checked << (!option.Doubtful && !option.Ambiguous);
        }
        const bool yes =
            TDialogs::Instance().AskChoices(this, ImportQuestion(plan), texts, checked);
        if (!yes || FEndRequested)
            return;
        choice = TImportChoice();
        for (const TImportOption& option : options)
            choice.For(*option.Game).Certain = false;
        for (int i = 0; i < options.size(); ++i) {
            TGameChoice& game = choice.For(*options[i].Game);
            (options[i].Ambiguous  ? game.Ambiguous
             : options[i].Doubtful ? game.Doubtful
                                   : game.Certain) = checked[i];
        }
    } else if (!TDialogs::Instance().AskYesNo(this, ImportQuestion(plan), true) || FEndRequested) {
        return;
    }
    if (ApplyImport(plan, *FPreservateData, choice) == 0)
        return;
    FPastDataPage->ReloadDataGrid();
    PastDataChanged();
    // Imported draws are exactly what a player must not lose: the data file is written at once.
    Guarded(this, [&] { SaveDataFile(); });
}

void TForm1::ExportActionExecute() {
    TPage* page = CurrentPage();
    if (!page)
        return;
    const TPage::TExport what = page->Export();
    if (what.Caption.isEmpty())
        return;
    const QString path = TDialogs::Instance().AskSaveFileName(
        this, TFileCommand::Export, what.Caption, what.SuggestedName, ExportFileFilter());
    if (path.isEmpty())
        return;
    Guarded(this, [&] { WriteExportFile(path, what.Bytes(), FDataFilePath); });
}

// --- Copy
// -----------------------------------------------------------------------------------------

// The table with the focus, or the one of the page in front.
void TForm1::CopyActionExecute() {
    TPage* page = FPastDataPage->Grid()->hasFocus()    ? static_cast<TPage*>(FPastDataPage)
                  : FCalculatePage->Grid()->hasFocus() ? static_cast<TPage*>(FCalculatePage)
                                                       : CurrentPage();
    const QString text = page ? page->CopyText() : QString();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

// --- Prize check
// ----------------------------------------------------------------------------------

void TForm1::CheckActionExecute() {
    if (IsCalculating())
        return;
    const TPastRows rows = PastRows();
    auto* dialog =
        new TPrizeCheckDialog(Game(), rows.isEmpty() ? QVector<int>() : rows.last(), this);
    dialog->setObjectName(QStringLiteral("PrizeCheckDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (IsCalculating())
            return;
        PageControl1->setCurrentWidget(FCalculatePage);
        Guarded(this, [&] { FCalculatePage->ShowDrawCheck(dialog->Draw()); });
    });
    dialog->open();
}

void TForm1::HistoryCheckActionExecute() {
    if (IsCalculating())
        return;
    PageControl1->setCurrentWidget(FCalculatePage);
    Guarded(this, [&] { FCalculatePage->ShowHistoryCheck(); });
}

// --- Drops
// ----------------------------------------------------------------------------------------

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!IsCalculating() && !DroppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // After the drop has ended: the import asks its question in a modal box.
    QMetaObject::invokeMethod(
        this, [this, path] { ImportFile(path); }, Qt::QueuedConnection);
}
