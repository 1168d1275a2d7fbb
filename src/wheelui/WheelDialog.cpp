// SPDX-License-Identifier: GPL-3.0-or-later
#include "wheelui/WheelDialog.h"

#include "Exception.h"
#include "HandOver.h"
#include "dialogs/Dialogs.h"
#include "game/Game.h"
#include "history/ExportDraws.h"
#include "history/ExportFile.h"
#include "print/PrinterCanvas.h"
#include "results/PrizeCheckDialog.h"
#include "results/WinningDraw.h"
#include "tables/StringGrid.h"
#include "wheel/WheelMath.h"
#include "wheelui/NumberPicker.h"
#include "wheelui/WheelGridModel.h"
#include "wheelui/WheelTexts.h"
#include "wheelui/WheelThread.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The time limit the player can set, in seconds.
constexpr int DefaultSeconds = 3;
// The spin box runs from 1 to 600 seconds and starts at DefaultSeconds.
constexpr int MostSeconds = 600;
// Padding of a table cell beside its text.
constexpr int CellPadding = 12;

// One decimal place: 1234 ms gives "1.2 秒".
QString SecondsText(qint64 ms) {
    return QString::number(static_cast<double>(ms) / 1000, 'f', 1) + QStringLiteral(" 秒");
}

// Numbers are joined by single spaces: {3, 7, 12} gives "3 7 12", the text NumbersEdit shows for
// the picker's choice.
QString NumbersText(const QVector<int>& numbers) {
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts.join(QLatin1Char(' '));
}

// The text is set as plain text so it is never read as markup, and it can be selected with the
// mouse so the player can copy it.
QLabel* MakeSentence(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// autoDefault is off so that Enter goes only to MakeButton, the one button made the default.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// With WindowShortcut the shortcut works from any widget in the dialog's window. The action is
// added to the owner, which also becomes its parent.
QAction* NewAction(QWidget* owner, const QString& name, const QString& text,
                   const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

// The order matters: UpdateControls touches the actions, so it runs after CreateActions, and
// ClearWheel needs the model and labels that CreateControls makes. The given numbers are kept only
// within 1 to Highest, without duplicates, then sorted: {7, 0, 3, 7} gives {3, 7}.
TWheelDialog::TWheelDialog(const TGame& game, QString dataFilePath, const QVector<int>& numbers,
                           QWidget* parent)
    : QDialog(parent), FGame(game), FDataFilePath(std::move(dataFilePath)) {
    setObjectName(QStringLiteral("WheelDialog"));
    setWindowTitle(QStringLiteral("組合せ保証（%1）").arg(FGame.Name()));
    setModal(true);
    CreateControls();
    CreateActions();

    QVector<int> chosen;
    for (const int number : numbers)
        if (number >= 1 && number <= FGame.Highest() && !chosen.contains(number))
            chosen << number;
    std::sort(chosen.begin(), chosen.end());
    NumberPicker->SetNumbers(chosen);
    // SetNumbers does not emit NumbersChanged, so the edit text and the count are filled here by
    // hand.
    PickerChanged();
    ClearWheel();
    UpdateControls();
}

// The running search is stopped and waited for, so its thread does not outlive the dialog.
TWheelDialog::~TWheelDialog() {
    StopSearch();
}

QVector<int> TWheelDialog::Numbers() const {
    return NumberPicker->Numbers();
}

const TWheelLines& TWheelDialog::Lines() const {
    return FModel->Lines();
}

// Every way of closing, 閉じる included (it calls reject), passes through here, so the search is
// stopped before the dialog closes.
void TWheelDialog::done(int result) {
    StopSearch();
    QDialog::done(result);
}

// --- Controls ------------------------------------------------------------------------------------

void TWheelDialog::CreateControls() {
    // The choice side keeps its width; the wheel side takes any extra width (stretch 1).
    auto* sides = new QHBoxLayout;
    sides->addWidget(CreateChoiceSide());
    sides->addWidget(CreateWheelSide(), 1);

    CloseButton = NewButton(this, QStringLiteral("CloseButton"), QStringLiteral("閉じる"));
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(bottom);
}

QWidget* TWheelDialog::CreateChoiceSide() {
    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);

    auto* numbersBox = new QGroupBox(QStringLiteral("選ぶ数字"), side);
    auto* numbersColumn = new QVBoxLayout(numbersBox);
    // The range shown runs from Count() + 1 to the smaller of WheelMaxNumbers and Highest.
    auto* intro = new QLabel(QStringLiteral("%1の数字を %2〜%3 個選んでください。数字をクリック"
                                            "するか、下の欄に空白か「,」で区切って入力します。")
                                 .arg(FGame.Name())
                                 .arg(FGame.Count() + 1)
                                 .arg(std::min(WheelMaxNumbers, FGame.Highest())),
                             numbersBox);
    intro->setWordWrap(true);
    numbersColumn->addWidget(intro);
    // The picker's click limit is WheelMaxNumbers, the same upper end the intro text names.
    NumberPicker = new TNumberPicker(FGame.Highest(), WheelMaxNumbers, numbersBox);
    NumberPicker->setObjectName(QStringLiteral("WheelNumberPicker"));
    connect(NumberPicker, &TNumberPicker::NumbersChanged, this, &TWheelDialog::PickerChanged);
    numbersColumn->addWidget(NumberPicker);

    NumbersEdit = new QLineEdit(numbersBox);
    NumbersEdit->setObjectName(QStringLiteral("WheelNumbersEdit"));
    // textEdited fires only for the player's edits, not for setText, so PickerChanged writing the
    // text does not loop back into NumbersEdited.
    connect(NumbersEdit, &QLineEdit::textEdited, this, &TWheelDialog::NumbersEdited);
    numbersColumn->addWidget(NumbersEdit);
    auto* countRow = new QHBoxLayout;
    NumbersCountLabel = new QLabel(numbersBox);
    NumbersCountLabel->setObjectName(QStringLiteral("WheelCountLabel"));
    ClearNumbersButton =
        NewButton(numbersBox, QStringLiteral("ClearNumbersButton"), QStringLiteral("選び直す"));
    connect(ClearNumbersButton, &QPushButton::clicked, this, &TWheelDialog::ClearNumbers);
    countRow->addWidget(NumbersCountLabel, 1);
    countRow->addWidget(ClearNumbersButton);
    numbersColumn->addLayout(countRow);
    column->addWidget(numbersBox);

    auto* makeBox = new QGroupBox(QStringLiteral("保証"), side);
    auto* makeColumn = new QVBoxLayout(makeBox);
    GuaranteeComboBox = new QComboBox(makeBox);
    GuaranteeComboBox->setObjectName(QStringLiteral("GuaranteeComboBox"));
    GuaranteeComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Each item holds its t as data, from 2 to Count() - 1. The default is 3, or Count() - 1 when
    // that is smaller: Count 6 gives the items 2 to 5 with 3 chosen, and Count 3 gives only 2.
    for (int t = 2; t <= FGame.Count() - 1; ++t)
        GuaranteeComboBox->addItem(GuaranteeChoiceText(FGame, t), t);
    GuaranteeComboBox->setCurrentIndex(GuaranteeComboBox->findData(std::min(3, FGame.Count() - 1)));
    makeColumn->addWidget(GuaranteeComboBox);

    auto* timeRow = new QHBoxLayout;
    TimeLimitSpinBox = new QSpinBox(makeBox);
    TimeLimitSpinBox->setObjectName(QStringLiteral("TimeLimitSpinBox"));
    TimeLimitSpinBox->setRange(1, MostSeconds);
    TimeLimitSpinBox->setValue(DefaultSeconds);
    TimeLimitSpinBox->setSuffix(QStringLiteral(" 秒"));
    auto* timeLabel = new QLabel(QStringLiteral("探す時間の上限"), makeBox);
    timeLabel->setBuddy(TimeLimitSpinBox);
    MakeButton = NewButton(makeBox, QStringLiteral("MakeButton"), QStringLiteral("作成"));
    MakeButton->setDefault(true);
    connect(MakeButton, &QPushButton::clicked, this, &TWheelDialog::Make);
    StopButton = NewButton(makeBox, QStringLiteral("StopButton"), QStringLiteral("中止"));
    connect(StopButton, &QPushButton::clicked, this, &TWheelDialog::Stop);
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(TimeLimitSpinBox);
    timeRow->addStretch(1);
    timeRow->addWidget(MakeButton);
    timeRow->addWidget(StopButton);
    makeColumn->addLayout(timeRow);

    SearchProgressBar = new QProgressBar(makeBox);
    SearchProgressBar->setObjectName(QStringLiteral("SearchProgressBar"));
    SearchProgressBar->setTextVisible(false);
    // An empty bar until Make sets the range to the time limit in milliseconds.
    SearchProgressBar->setRange(0, 1);
    SearchProgressBar->setValue(0);
    makeColumn->addWidget(SearchProgressBar);
    StatusLabel = MakeSentence(makeBox, QStringLiteral("WheelStatusLabel"));
    makeColumn->addWidget(StatusLabel);
    column->addWidget(makeBox);
    column->addStretch(1);
    // The side is fixed at the larger of its own size hint and the picker's width plus 40.
    side->setFixedWidth(std::max(side->sizeHint().width(), NumberPicker->sizeHint().width() + 40));
    return side;
}

QWidget* TWheelDialog::CreateWheelSide() {
    auto* box = new QGroupBox(QStringLiteral("組合せ保証"), this);
    auto* column = new QVBoxLayout(box);
    CostLabel = MakeSentence(box, QStringLiteral("WheelCostLabel"));
    FullWheelLabel = MakeSentence(box, QStringLiteral("FullWheelLabel"));
    BoundLabel = MakeSentence(box, QStringLiteral("BoundLabel"));
    ChanceLabel = MakeSentence(box, QStringLiteral("ChanceLabel"));
    LimitLabel = MakeSentence(box, QStringLiteral("GuaranteeLimitLabel"));
    QFont strong = CostLabel->font();
    strong.setBold(true);
    CostLabel->setFont(strong);
    for (QLabel* label : {CostLabel, FullWheelLabel, BoundLabel, ChanceLabel, LimitLabel})
        column->addWidget(label);

    // The dialog owns the model; the grid shows its lines and, after a check, its grades.
    FModel = new TWheelGridModel(this);
    LinesGrid = new TStringGrid(box);
    LinesGrid->setObjectName(QStringLiteral("WheelStringGrid"));
    LinesGrid->SetGridModel(FModel);
    LinesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LinesGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LinesGrid->setMinimumHeight(160);
    column->addWidget(LinesGrid, 1);
    CheckSummaryLabel = MakeSentence(box, QStringLiteral("CheckSummaryLabel"));
    column->addWidget(CheckSummaryLabel);

    auto* buttons = new QHBoxLayout;
    CopyButton = NewButton(box, QStringLiteral("CopyButton"), QStringLiteral("コピー"));
    ExportButton =
        NewButton(box, QStringLiteral("ExportButton"), QStringLiteral("CSVファイルに書き出す…"));
    PrintButton = NewButton(box, QStringLiteral("PrintButton"), QStringLiteral("印刷"));
    CheckButton = NewButton(box, QStringLiteral("CheckButton"), QStringLiteral("当せん確認…"));
    HistoryCheckButton = NewButton(box, QStringLiteral("HistoryCheckButton"),
                                   QStringLiteral("過去のデータで当せん確認"));
    connect(CopyButton, &QPushButton::clicked, this, &TWheelDialog::Copy);
    connect(ExportButton, &QPushButton::clicked, this, &TWheelDialog::Export);
    connect(PrintButton, &QPushButton::clicked, this, &TWheelDialog::Print);
    connect(CheckButton, &QPushButton::clicked, this, &TWheelDialog::Check);
    connect(HistoryCheckButton, &QPushButton::clicked, this, &TWheelDialog::HistoryCheck);
    // Two rows, what goes out of the dialog and the checks, so that the side stays narrow.
    for (QPushButton* button : {CopyButton, ExportButton, PrintButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto* checks = new QHBoxLayout;
    for (QPushButton* button : {CheckButton, HistoryCheckButton})
        checks->addWidget(button);
    checks->addStretch(1);
    column->addLayout(checks);
    return box;
}

void TWheelDialog::CreateActions() {
    CopyAction = NewAction(this, QStringLiteral("WheelCopyAction"), QStringLiteral("コピー"),
                           QKeySequence(Qt::CTRL | Qt::Key_C));
    ExportAction =
        NewAction(this, QStringLiteral("WheelExportAction"),
                  QStringLiteral("CSVファイルに書き出す…"), QKeySequence(Qt::CTRL | Qt::Key_E));
    PrintAction = NewAction(this, QStringLiteral("WheelPrintAction"), QStringLiteral("印刷"),
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    CheckAction = NewAction(this, QStringLiteral("WheelCheckAction"), QStringLiteral("当せん確認"),
                            QKeySequence(Qt::CTRL | Qt::Key_K));
    HistoryCheckAction = NewAction(this, QStringLiteral("WheelHistoryCheckAction"),
                                   QStringLiteral("過去のデータで当せん確認"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    connect(CopyAction, &QAction::triggered, this, &TWheelDialog::Copy);
    connect(ExportAction, &QAction::triggered, this, &TWheelDialog::Export);
    connect(PrintAction, &QAction::triggered, this, &TWheelDialog::Print);
    connect(CheckAction, &QAction::triggered, this, &TWheelDialog::Check);
    connect(HistoryCheckAction, &QAction::triggered, this, &TWheelDialog::HistoryCheck);
}

// The controls follow the state: while a search runs only 中止 and 閉じる act; the lines' commands
// need lines.
void TWheelDialog::UpdateControls() {
    // The lines' commands need a finished wheel, so they stay off during a search even while the
    // last wheel is still shown.
    const bool searching = IsSearching();
    const bool lines = !searching && !Lines().empty();
    for (QWidget* input :
         std::initializer_list<QWidget*>{NumberPicker, NumbersEdit, ClearNumbersButton,
                                         GuaranteeComboBox, TimeLimitSpinBox, MakeButton})
        input->setEnabled(!searching);
    StopButton->setEnabled(searching);
    for (QPushButton* button : {CopyButton, ExportButton, PrintButton, CheckButton})
        button->setEnabled(lines);
    for (QAction* action : {CopyAction, ExportAction, PrintAction, CheckAction})
        action->setEnabled(lines);
    // The history check also needs past draws, which only SetPastDraws supplies.
    HistoryCheckButton->setEnabled(lines && !FPastRows.isEmpty());
    HistoryCheckAction->setEnabled(lines && !FPastRows.isEmpty());
}

// --- The numbers ---------------------------------------------------------------------------------

void TWheelDialog::PickerChanged() {
    // The picker is the source here, and the edit text and count follow it.
    const QVector<int> numbers = NumberPicker->Numbers();
    NumbersEdit->setText(NumbersText(numbers));
    ShowCount(numbers, true);
}

// Typed numbers choose their buttons as soon as the text reads as numbers; 作成 says what is
// wrong with a text that does not.
void TWheelDialog::NumbersEdited(const QString& text) {
    // ParseNumbers throws Exception for text that does not read as numbers. The picker then keeps
    // its last choice and only the count label changes. Read numbers go through SetNumbers, which
    // drops those outside 1 to Highest and does not apply the limit.
    try {
        const QVector<int> numbers = ParseNumbers(text);
        NumberPicker->SetNumbers(numbers);
        ShowCount(numbers, true);
    } catch (const Exception&) {
        ShowCount({}, false);
    }
}

void TWheelDialog::ShowCount(const QVector<int>& numbers, bool readable) {
    if (!readable) {
        NumbersCountLabel->setText(QStringLiteral("数字でないものが入っています。"));
        return;
    }
    NumbersCountLabel->setText(QStringLiteral("%1 個選んでいます（%2〜%3 個）")
                                   .arg(numbers.size())
                                   .arg(FGame.Count() + 1)
                                   .arg(std::min(WheelMaxNumbers, FGame.Highest())));
}

// SetNumbers does not emit, so PickerChanged empties the edit and resets the count itself.
void TWheelDialog::ClearNumbers() {
    NumberPicker->SetNumbers({});
    PickerChanged();
}

// --- The search ----------------------------------------------------------------------------------

void TWheelDialog::Make() {
    // valid is what Guarded returns for the lambda. The lambda throws for unreadable text and for
    // a request that WheelRequestProblem rejects, so no search starts for either.
    if (IsSearching())
        return;
    TWheelRequest request;
    const bool valid = Guarded(this, [&] {
        const QVector<int> numbers = ParseNumbers(NumbersEdit->text());
        request.K = FGame.Count();
        request.Highest = FGame.Highest();
        request.Numbers.assign(numbers.cbegin(), numbers.cend());
        std::sort(request.Numbers.begin(), request.Numbers.end());
        request.Guarantee = GuaranteeComboBox->currentData().toInt();
        const QString problem = WheelRequestProblem(request);
        if (!problem.isEmpty())
            throw Exception(problem);
    });
    // Checked again once Guarded returns: nothing is started while a search already runs or when
    // the dialog is hidden.
    if (!valid || IsSearching() || !isVisible())
        return;

    ClearWheel();
    TWheelOptions options;
    // The seed comes from the clock, so each 作成 may give a different wheel for the same request.
    options.TimeLimitMs = qint64(TimeLimitSpinBox->value()) * 1000;
    options.Seed = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    FThread = new TWheelThread(request, options, this);
    // The bar counts milliseconds: a 3 second limit gives the range 0 to 3000.
    SearchProgressBar->setRange(0, static_cast<int>(options.TimeLimitMs));
    SearchProgressBar->setValue(0);
    StatusLabel->setText(QStringLiteral("組合せを探しています…"));
    // What a search that the dialog stopped had still sent is dropped: it belongs to an older
    // generation.
    const quint64 generation = ++FGeneration;
    connect(FThread, &TWheelThread::Progress, this,
            [this, generation](const TWheelProgress& progress) {
                if (generation == FGeneration)
                    SearchProgress(progress);
            });
    connect(FThread, &QThread::finished, this, [this, generation] {
        if (generation == FGeneration)
            SearchFinished();
    });
    FThread->start();
    UpdateControls();
}

// This only asks the search to end. The result still arrives through finished and SearchFinished.
// The disabled StopButton tells SearchProgress that 中止 is under way.
void TWheelDialog::Stop() {
    if (!FThread)
        return;
    FThread->Stop();
    StopButton->setEnabled(false);
    StatusLabel->setText(QStringLiteral("中止しています…"));
}

// Elapsed time can pass the limit, because the first wheel is made whatever the limit, so the
// value is clamped: with a limit of 3000 and 3200 elapsed, the bar shows 3000.
void TWheelDialog::SearchProgress(const TWheelProgress& progress) {
    if (!FThread)
        return;
    SearchProgressBar->setValue(
        static_cast<int>(std::min<qint64>(progress.ElapsedMs, SearchProgressBar->maximum())));
    if (!StopButton->isEnabled())
        return; // 中止 is under way
    // The Japanese locale groups digits: 1234 lines read "1,234".
    StatusLabel->setText(
        QStringLiteral("組合せを探しています… %1　保証を確かめた組合せ: %2 口（下限 %3 口）")
            .arg(SecondsText(progress.ElapsedMs),
                 QLocale(QLocale::Japanese, QLocale::Japan).toString(progress.BestLines),
                 QLocale(QLocale::Japanese, QLocale::Japan).toString(progress.LowerBound)));
}

// FThread is cleared first, so a progress report still queued finds no thread and is ignored. The
// wait comes before AcquireHandOver and delete, and before the thread's request and result are
// read.
void TWheelDialog::SearchFinished() {
    TWheelThread* thread = FThread;
    if (!thread)
        return;
    FThread.clear();
    thread->wait();
    AcquireHandOver(thread);
    // On failure the thread's error text is taken before the thread is deleted. The controls are
    // re-enabled and the status is cleared before the error is shown.
    if (!thread->Completed()) {
        const QString error = thread->Error();
        delete thread;
        UpdateControls();
        StatusLabel->setText(QString());
        TDialogs::Instance().ShowError(this, error);
        return;
    }
    // The request and result are copied out before the thread that holds them is deleted.
    const TWheelRequest request = thread->Request();
    const TWheelResult result = thread->Result();
    delete thread;

    FModel->SetLines(request.K, result.Lines);
    // The guarantee and FShownV are kept as the shown wheel was made, since the picker and the
    // combo box can change afterwards.
    FShownGuarantee = request.Guarantee;
    FShownV = request.V();
    const qint64 lines = static_cast<qint64>(result.Lines.size());
    const QString size = QLocale(QLocale::Japanese, QLocale::Japan).toString(lines);
    SearchProgressBar->setValue(SearchProgressBar->maximum());
    if (result.Stopped)
        StatusLabel->setText(QStringLiteral("中止しました。それまでに見つけた %1 口の組合せ保証"
                                            "です（保証は確かめてあります）。")
                                 .arg(size));
    else
        StatusLabel->setText(
            QStringLiteral("%1 探して、%2 口の組合せ保証ができました（保証は確かめてあります）。")
                .arg(SecondsText(result.ElapsedMs), size));
    CostLabel->setText(QStringLiteral("この組合せ保証: ") + LinesCostText(FGame, lines));
    FullWheelLabel->setText(
        QStringLiteral("全組合せ（選んだ %1 個のすべての組合せ）: ").arg(FShownV) +
        LinesCostText(FGame, FullWheelSize(FShownV, request.K)));
    // LowerBoundText gets both the bound and the wheel's size, so it can compare them.
    BoundLabel->setText(LowerBoundText(result.LowerBound, lines));
    ChanceLabel->setText(GuaranteeChanceText(
        FShownV, FShownGuarantee,
        GuaranteeChance(FGame.Highest(), FGame.Count(), FShownV, FShownGuarantee)));
    LimitLabel->setText(GuaranteeLimitText(FShownGuarantee));
    FitGrid();
    UpdateControls();
}

// Unlike Stop, this waits. The connections are cut and FGeneration is raised, so nothing the
// thread sent, even if already queued, reaches SearchProgress or SearchFinished.
void TWheelDialog::StopSearch() {
    TWheelThread* thread = FThread;
    if (!thread)
        return;
    FThread.clear();
    ++FGeneration;
    disconnect(thread, nullptr, this, nullptr);
    // The search never waits for this thread, so the wait ends as soon as it has stopped.
    thread->Stop();
    thread->wait();
    AcquireHandOver(thread);
    delete thread;
    if (StopButton)
        UpdateControls();
}

// The empty model keeps the game's Count() as its K, so the grid keeps its number columns.
void TWheelDialog::ClearWheel() {
    FModel->SetLines(FGame.Count(), {});
    FShownGuarantee = FShownV = 0;
    for (QLabel* label :
         {CostLabel, FullWheelLabel, BoundLabel, ChanceLabel, LimitLabel, CheckSummaryLabel})
        label->clear();
    StatusLabel->setText(QStringLiteral("数字と保証を選んで「作成」を押してください。"));
    SearchProgressBar->setRange(0, 1);
    SearchProgressBar->setValue(0);
    FitGrid();
}

// Columns wide enough for the widest text a column can hold, rows of the font's height.
void TWheelDialog::FitGrid() {
    const QFontMetrics fm = LinesGrid->fontMetrics();
    // Four pixels above the font's height; the default section size gets one more pixel.
    const int rowHeight = fm.height() + 4;
    LinesGrid->verticalHeader()->setDefaultSectionSize(rowHeight + 1);
    const int lines = static_cast<int>(Lines().size());
    int used = 0;
    for (int col = 0; col < LinesGrid->ColCount(); ++col) {
        // Column 0 is sized for the line count with at least two digits: 5 lines measure "99" and
        // 1234 lines measure "1234". Columns 1 to K hold numbers and are measured as "No8", and
        // columns after K hold grades.
        const QString widest = col == 0             ? QString::number(std::max(lines, 99))
                               : col <= FModel->K() ? QStringLiteral("No8")
                                                    : QStringLiteral("はずれ");
        int width = fm.horizontalAdvance(widest) + CellPadding;
        // The grades of a check against the past draws name a row: "3等（1234行目）".
        if (col > FModel->K())
            for (int row = 1; row < LinesGrid->RowCount(); ++row)
                width = std::max(width, fm.horizontalAdvance(FModel->Cell(col, row)) + CellPadding);
        LinesGrid->SetColWidths(col, width);
        // One pixel per column for the grid line. The minimum width adds the frame on both sides
        // and the vertical scroll bar, so that all columns fit without horizontal scrolling.
        used += width + 1;
    }
    // Row 0 is the header row; the rows from 1 on hold the lines.
    LinesGrid->SetRowHeights(0, rowHeight);
    for (int row = 1; row < LinesGrid->RowCount(); ++row)
        LinesGrid->SetRowHeights(row, rowHeight);
    LinesGrid->setMinimumWidth(used + LinesGrid->frameWidth() * 2 +
                               LinesGrid->verticalScrollBar()->sizeHint().width());
}

// --- The lines' commands -------------------------------------------------------------------------

void TWheelDialog::Copy() {
    if (Lines().empty() || IsSearching())
        return;
    // selectedIndexes gives one index for each selected cell, so a whole selected row appears once
    // per column in places. With no selection, places is empty.
    QList<int> places;
    for (const QModelIndex& index : LinesGrid->selectionModel()->selectedIndexes())
        places << index.row();
    QApplication::clipboard()->setText(WheelLinesText(Lines(), places));
}

void TWheelDialog::Export() {
    if (Lines().empty() || IsSearching())
        return;
    // An empty path means the player cancelled the file dialog.
    const QString path = TDialogs::Instance().AskSaveFileName(
        this, TFileCommand::Export, QStringLiteral("組合せ保証を書き出す"),
        WheelExportFileName(FGame), ExportFileFilter());
    if (path.isEmpty())
        return;
    Guarded(this,
            [&] { WriteExportFile(path, WheelLinesCsv(Lines(), FGame.Count()), FDataFilePath); });
}

void TWheelDialog::Print() {
    if (Lines().empty() || IsSearching())
        return;
    Guarded(this, [&] {
        PrintTableOnDefaultPrinter(this, *LinesGrid, TPrintKind::Wheel,
                                   PrintTitle(TPrintKind::Wheel, QDateTime::currentDateTime()));
    });
}

void TWheelDialog::Check() {
    if (Lines().empty() || IsSearching())
        return;
    // The draw dialog starts from the last past row, or from nothing when there are no past draws,
    // and deletes itself when closed. open() returns at once, so the accepted handler checks the
    // lines again, since they may have been cleared or a search started by then.
    auto* dialog = new TPrizeCheckDialog(
        FGame, FPastRows.isEmpty() ? QVector<int>() : FPastRows.constLast(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (Lines().empty() || IsSearching())
            return;
        ShowCheck(WheelDrawCheck(FGame, Lines(), dialog->Draw()));
    });
    dialog->open();
}

void TWheelDialog::HistoryCheck() {
    if (Lines().empty() || IsSearching())
        return;
    // The check uses the rows and table rows that SetPastDraws stored.
    Guarded(this, [&] { ShowCheck(WheelHistoryCheck(FGame, Lines(), FPastRows, FPastTableRows)); });
}

void TWheelDialog::ShowCheck(const TResultTable::TShownCheck& check) {
    FModel->ShowCheck(check);
    CheckSummaryLabel->setText(FModel->CheckSummary());
    FitGrid();
    // The summary takes lines of its own under the table: the dialog grows to keep the table's
    // least height rather than lay the summary over it.
    layout()->activate();
    // activate makes the layout take the new summary text into account before the needed height is
    // measured, using height for width when the layout supports it; the dialog only grows, never
    // shrinks.
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                     : layout()->totalMinimumSize().height();
    if (needed > height())
        resize(width(), needed);
}

// The controls are refreshed because the history check depends on whether past rows exist.
void TWheelDialog::SetPastDraws(TPastRows rows, QVector<int> tableRows) {
    FPastRows = std::move(rows);
    FPastTableRows = std::move(tableRows);
    UpdateControls();
}
