// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/StringGrid.h"

#include "dialogs/Dialogs.h"
#include "tables/Draw.h"
#include "tables/GridModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>

namespace {

// Section sizes before the first layout: a row of 24 and a column of 64 pixels, plus their lines.
constexpr int InitialRowSection = 25;
constexpr int InitialColSection = 65;

// Raised edges of a fixed cell, inside its rectangle: light on top and left, shadow below and
// right.
void DrawRaisedEdges(QPainter& p, const QRect& cell, const QPalette& palette) {
    p.save();
    p.setPen(palette.color(QPalette::Light));
    p.drawLine(cell.topLeft(), cell.topRight());
    p.drawLine(cell.topLeft(), cell.bottomLeft());
    p.setPen(palette.color(QPalette::Dark));
    p.drawLine(cell.bottomLeft(), cell.bottomRight());
    p.drawLine(cell.topRight(), cell.bottomRight());
    p.restore();
}

// A dotted focus rectangle just inside the cell.
void DrawFocusRect(QPainter& p, const QRect& cell) {
    p.save();
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cell.adjusted(0, 0, -1, -1));
    p.restore();
}

// Guards the cell editor against text that does not come from a typed key: a paste (the context
// menu, Shift+Insert), the middle mouse button, a drop. Typed keys have passed the key rule
// already and reach the editor while the grid forwards them; anything else must be text the grid's
// OnAcceptText takes, or the editor refuses it.
//
// The editor may outlive the grid's own part while the grid is destroyed (it loses the focus and
// checks its text then): the validator reaches the grid through a handle that the grid clears.
class TCellTextValidator : public QValidator {
public:
    TCellTextValidator(std::shared_ptr<TStringGrid*> grid, QObject* parent)
        : QValidator(parent), FGrid(std::move(grid)) {}

    State validate(QString& input, int&) const override {
        const TStringGrid* grid = *FGrid;
        if (!grid || grid->IsForwardingKey() || !grid->OnAcceptText || grid->OnAcceptText(input))
            return Acceptable;
        return Invalid;
    }

private:
    std::shared_ptr<TStringGrid*> FGrid;
};

// Draws the ordinary cells through StringGridDrawCell and edits them with a plain line editor
// that writes the cell at every change.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The open editor covers its cell: the cell is drawn again once the editor is gone.
        if (FGrid->indexWidget(index))
            return;
        const bool ownPainting = FGrid->CheckDuplicates();
        if (ownPainting)
            QStyledItemDelegate::paint(p, option, index);
        StringGridDrawCell(FGrid, index.column() + 1, index.row() + 1, *p, option.rect, false);
        if (ownPainting && (option.state & QStyle::State_HasFocus))
            DrawFocusRect(*p, option.rect);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setValidator(new TCellTextValidator(FGrid->Handle(), editor));
        const QPersistentModelIndex cell(index);
        connect(editor, &QLineEdit::textEdited, editor, [cell](const QString& text) {
            if (cell.isValid())
                const_cast<QAbstractItemModel*>(cell.model())->setData(cell, text);
        });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // The editor's own changes come back here through the model: leave caret and selection
        // alone when the text is what the editor shows already.
        auto* line = static_cast<QLineEdit*>(editor);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text)
            line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QLineEdit*>(editor)->text());
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        editor->setGeometry(option.rect);
    }

private:
    TStringGrid* FGrid;
};

} // namespace

// Row 0 (horizontal header) or column 0 (vertical header) of the grid. Its thickness is the
// fixed row's height or the fixed column's width plus the grid line.
class TGridHeaderView : public QHeaderView {
public:
    TGridHeaderView(Qt::Orientation orientation, TStringGrid* grid)
        : QHeaderView(orientation, grid), FGrid(grid),
          FThickness(orientation == Qt::Horizontal ? InitialRowSection : InitialColSection) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setMinimumSectionSize(0);
        setDefaultSectionSize(orientation == Qt::Horizontal ? InitialColSection
                                                            : InitialRowSection);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    int Thickness() const { return FThickness; }
    void SetThickness(int thickness) { FThickness = qMax(0, thickness); }

    QSize sizeHint() const override { return QSize(FThickness, FThickness); }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (orientation() == Qt::Horizontal)
            FGrid->PaintFixedCell(*painter, logicalIndex + 1, 0, rect);
        else
            FGrid->PaintFixedCell(*painter, 0, logicalIndex + 1, rect);
    }

    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        // Past the last section the header shows the table's background, like the area past the
        // last cell.
        const int end = length() - offset();
        const QRect all = viewport()->rect();
        const QRect rest = orientation() == Qt::Horizontal
                               ? QRect(end, 0, all.width() - end, all.height())
                               : QRect(0, end, all.width(), all.height() - end);
        if (rest.isValid()) {
            QPainter p(viewport());
            p.fillRect(rest, FGrid->palette().color(QPalette::Base));
        }
    }

private:
    TStringGrid* FGrid;
    int FThickness;
};

TStringGrid::~TStringGrid() {
    *FHandle = nullptr;
}

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent) {
    FTopHeader = new TGridHeaderView(Qt::Horizontal, this);
    FLeftHeader = new TGridHeaderView(Qt::Vertical, this);
    setHorizontalHeader(FTopHeader);
    setVerticalHeader(FLeftHeader);
    setItemDelegate(new TGridCellDelegate(this));

    // A sunken frame of 2 pixels around the table.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus on to the next control.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    FCorner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (FCorner)
        FCorner->installEventFilter(this);
    installEventFilter(this);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TStringGrid::CheckTopLeft);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &TStringGrid::CheckTopLeft);
}

void TStringGrid::SetGridModel(TGridModel* model) {
    disconnect(FCurrentCellConnection);
    disconnect(FRowsInsertedConnection);
    FModel = model;
    setModel(model);
    // Whether a selected cell is drawn as selected depends on the whole selection.
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, viewport(),
                qOverload<>(&QWidget::update));
    if (model) {
        FCurrentCellConnection =
            connect(model, &TGridModel::CurrentCellRequested, this, &TStringGrid::SetCurrentCell);
        // Connected after the view's own handling, so that the header has the new sections.
        FRowsInsertedConnection = connect(model, &QAbstractItemModel::rowsInserted, this,
                                          [this](const QModelIndex&, int first, int last) {
                                              GiveAppendedRowsHeight(first, last);
                                          });
    }
    CheckTopLeft();
}

void TStringGrid::GiveAppendedRowsHeight(int first, int last) {
    if (first <= 0)
        return;
    const int size = FLeftHeader->sectionSize(0);
    BeginUpdate();
    for (int section = first; section <= last; ++section)
        if (FLeftHeader->sectionSize(section) != size)
            FLeftHeader->resizeSection(section, size);
    EndUpdate();
}

// --- TGridReader / TStringGridAccess ------------------------------------------------------------

int TStringGrid::RowCount() const {
    return FModel ? FModel->GridRowCount() : 0;
}

int TStringGrid::ColCount() const {
    return FModel ? FModel->GridColCount() : 0;
}

QString TStringGrid::Cells(int col, int row) const {
    return FModel ? FModel->Cell(col, row) : QString();
}

int TStringGrid::ColWidths(int col) const {
    if (col == 0)
        return FLeftHeader->Thickness() - 1;
    if (col < 1 || col >= ColCount())
        return 0;
    return FTopHeader->sectionSize(col - 1) - 1;
}

int TStringGrid::PixelsPerInchX() const {
    return logicalDpiX();
}

int TStringGrid::PixelsPerInchY() const {
    return logicalDpiY();
}

void TStringGrid::SetRowCount(int rows) {
    if (FModel)
        FModel->SetGridRowCount(rows);
}

void TStringGrid::SetColCount(int cols) {
    if (FModel)
        FModel->SetGridColCount(cols);
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    if (FModel)
        FModel->SetCell(col, row, text);
}

int TStringGrid::RowHeights(int row) const {
    if (row == 0)
        return FTopHeader->Thickness() - 1;
    if (row < 1 || row >= RowCount())
        return 0;
    return FLeftHeader->sectionSize(row - 1) - 1;
}

void TStringGrid::SetRowHeights(int row, int height) {
    if (row == 0) {
        FTopHeader->SetThickness(height + 1);
        updateGeometries();
    } else if (row >= 1 && row < RowCount()) {
        const int size = qMax(0, height + 1);
        if (FLeftHeader->sectionSize(row - 1) != size)
            FLeftHeader->resizeSection(row - 1, size);
    }
}

void TStringGrid::SetRowHeightsFrom(int row, int height) {
    if (row <= 0) {
        SetRowHeights(0, height);
        row = 1;
    }
    const int size = qMax(0, height + 1);
    if (row == 1) {
        FLeftHeader->setDefaultSectionSize(size);
        return;
    }
    BeginUpdate();
    for (int r = row; r < RowCount(); ++r)
        SetRowHeights(r, height);
    EndUpdate();
}

void TStringGrid::ReportRepeatedNumber(int col, int row) {
    QMetaObject::invokeMethod(
        this, [this, col, row] { emit RepeatedNumberShown(col, row); }, Qt::QueuedConnection);
}

QList<int> TStringGrid::SelectedRows() const {
    QList<int> rows;
    if (selectionModel())
        for (const QModelIndex& index : selectionModel()->selectedIndexes())
            rows << index.row() + 1;
    if (rows.isEmpty() && currentIndex().isValid())
        rows << currentIndex().row() + 1;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// While the row header does not update, a resized section is not repainted at once, which would
// cost as much as the sections before it: a table of many rows is filled in linear time.
void TStringGrid::BeginUpdate() {
    if (FUpdateDepth++ == 0)
        FLeftHeader->setUpdatesEnabled(false);
    if (FModel)
        FModel->BeginUpdate();
}

void TStringGrid::EndUpdate() {
    if (FModel)
        FModel->EndUpdate();
    if (FUpdateDepth > 0 && --FUpdateDepth == 0) {
        FLeftHeader->setUpdatesEnabled(true);
        FLeftHeader->viewport()->update();
        updateGeometries();
    }
}

void TStringGrid::SetColWidths(int col, int width) {
    if (col == 0) {
        FLeftHeader->SetThickness(width + 1);
        updateGeometries();
    } else if (col >= 1 && col < ColCount()) {
        FTopHeader->resizeSection(col - 1, qMax(0, width + 1));
    }
}

int TStringGrid::Col() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 1;
}

int TStringGrid::Row() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void TStringGrid::SetCol(int col) {
    SetCurrentCell(col, Row());
}

void TStringGrid::SetRow(int row) {
    SetCurrentCell(Col(), row);
}

void TStringGrid::SetCurrentCell(int col, int row) {
    if (!FModel)
        return;
    const QModelIndex cell = FModel->GridIndex(col, row);
    if (!cell.isValid())
        return;
    if (FEditable)
        setCurrentIndex(cell);
    else
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    scrollTo(cell);
}

bool TStringGrid::IsShownSelected(int col, int row) const {
    if (!FModel || !selectionModel())
        return false;
    const QModelIndex cell = FModel->GridIndex(col, row);
    if (!cell.isValid() || !selectionModel()->isSelected(cell))
        return false;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        return true;
    const QItemSelection selection = selectionModel()->selection();
    return selection.size() > 1 || (selection.size() == 1 && (selection.first().width() > 1 ||
                                                              selection.first().height() > 1));
}

int TStringGrid::OuterWidth() const {
    return width();
}

int TStringGrid::ClientWidth() const {
    return contentsRect().width() - (VerticalScrollBarNeeded() ? ScrollBarExtent() : 0);
}

int TStringGrid::ClientHeight() const {
    return contentsRect().height();
}

// --- Flags
// -----------------------------------------------------------------------------------------

void TStringGrid::SetEditable(bool editable) {
    if (!editable)
        CloseCellEditor();
    FEditable = editable;
    // No editing on a click of the current cell: Qt would open the editor only after the
    // double-click interval, over the text the player has begun to type meanwhile.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    setSelectionMode(editable ? QAbstractItemView::ContiguousSelection
                              : QAbstractItemView::SingleSelection);
}

void TStringGrid::SetCheckDuplicates(bool check) {
    FCheckDuplicates = check;
    viewport()->update();
    FTopHeader->viewport()->update();
    FLeftHeader->viewport()->update();
}

// --- Geometry ------------------------------------------------------------------------------------

bool TStringGrid::VerticalScrollBarNeeded() const {
    return FLeftHeader->length() - 1 > ClientHeight() - FTopHeader->Thickness();
}

int TStringGrid::ScrollBarExtent() const {
    return verticalScrollBar()->sizeHint().width();
}

int TStringGrid::ColumnsSpan() const {
    return FLeftHeader->Thickness() + FTopHeader->length();
}

void TStringGrid::updateGeometries() {
    if (FUpdatingGeometries)
        return;
    FUpdatingGeometries = true;
    // The scroll bar follows the grid's own rule (VerticalScrollBarNeeded), which lets the line
    // under the last row fall outside; Qt's own rule would show it for that line alone.
    const bool needed = VerticalScrollBarNeeded();
    setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QTableView::updateGeometries();
    if (!needed)
        verticalScrollBar()->setRange(0, 0);
    // Columns that span no more than the outer width (as a reset lays them out) never scroll
    // sideways, although the frame hides a few pixels of the last one.
    if (ColumnsSpan() <= OuterWidth())
        horizontalScrollBar()->setRange(0, 0);
    FUpdatingGeometries = false;
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
    // A grid that grows may show rows above its first one: the grid follows, silently. (The
    // viewport's resize comes back here while the grid's own is still going on.)
    const QScopedValueRollback<bool> resizing(FResizing, true);
    QTableView::resizeEvent(event);
}

int TStringGrid::TopRow() const {
    const int section = FLeftHeader->logicalIndexAt(0);
    return section < 0 ? 1 : section + 1;
}

int TStringGrid::LeftCol() const {
    const int section = FTopHeader->logicalIndexAt(0);
    return section < 0 ? 1 : section + 1;
}

void TStringGrid::CheckTopLeft() {
    const int top = TopRow();
    const int left = LeftCol();
    if (top == FTopRow && left == FLeftCol)
        return;
    FTopRow = top;
    FLeftCol = left;
    if (!FResizing)
        emit TopLeftChanged();
}

// --- Painting ------------------------------------------------------------------------------------

QColor TStringGrid::GridLineColor() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
}

void TStringGrid::PaintFixedCell(QPainter& p, int col, int row, const QRect& section) const {
    const QRect cell(section.left(), section.top(), section.width() - 1, section.height() - 1);
    auto* self = const_cast<TStringGrid*>(this);
    if (cell.isValid()) {
        StringGridDrawCell(self, col, row, p, cell, true);
        if (FCheckDuplicates)
            DrawRaisedEdges(p, cell, palette());
    }
    p.save();
    p.setPen(GridLineColor());
    p.drawLine(section.right(), section.top(), section.right(), section.bottom());
    p.drawLine(section.left(), section.bottom(), section.right(), section.bottom());
    p.restore();
}

// --- Editing -------------------------------------------------------------------------------------

QWidget* TStringGrid::CellEditor() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? indexWidget(current) : nullptr;
}

bool TStringGrid::OpenCellEditor() {
    EnsureCurrentCell();
    const QModelIndex current = currentIndex();
    return current.isValid() && edit(current, QAbstractItemView::AllEditTriggers, nullptr);
}

void TStringGrid::CloseCellEditor() {
    if (QWidget* editor = CellEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!FEditable || !QTableView::edit(index, trigger, event))
        return false;
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(index))) {
        // Installed after the delegate's filter, so it runs first: the key rule sees Enter
        // before the delegate would close the editor on it.
        editor->installEventFilter(this);
        editor->selectAll();
    }
    return true;
}

void TStringGrid::keyboardSearch(const QString&) {}

void TStringGrid::EnsureCurrentCell() {
    if (!currentIndex().isValid() && FModel)
        SetCurrentCell(1, 1);
}

bool TStringGrid::RunKeyHook(QChar& key) {
    if (OnKeyPress && !Guarded(this, [&] { OnKeyPress(key); }))
        key = QChar(0);
    return !key.isNull();
}

void TStringGrid::ApplyKey(QChar key, int keyCode, Qt::KeyboardModifiers modifiers) {
    if (key == QLatin1Char('\r')) {
        if (CellEditor())
            CloseCellEditor();
        else
            OpenCellEditor();
        return;
    }
    QWidget* editor = CellEditor();
    if (!editor) {
        if (!OpenCellEditor())
            return;
        editor = CellEditor();
    }
    if (key == QLatin1Char('\b'))
        keyCode = Qt::Key_Backspace;
    QKeyEvent press(QEvent::KeyPress, keyCode, modifiers, QString(key));
    FForwardingKey = true;
    QCoreApplication::sendEvent(editor, &press);
    FForwardingKey = false;
}

bool TStringGrid::FilterKey(QObject* watched, QKeyEvent* event) {
    // The paste key carries a control character as its text: it is no typed key, and the key rule
    // would swallow it. In the cell editor it pastes the clipboard's text without the blanks and
    // line end that a copied cell brings along; the editor's validator then takes it only when
    // it is a number the key rule lets the player type. On the table it is the table's command.
    if (event->matches(QKeySequence::Paste)) {
        if (auto* editor = qobject_cast<QLineEdit*>(watched); editor && watched != this)
            editor->insert(QApplication::clipboard()->text().trimmed());
        return watched != this;
    }
    QString keys;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keys = QStringLiteral("\r");
        break;
    case Qt::Key_Backspace:
        keys = QStringLiteral("\b");
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // moves the focus, types nothing
    case Qt::Key_Delete:
        // Editing like the cursor keys, not a typed character, although Qt gives it the text 0x7F.
        break;
    default:
        keys = event->text();
    }
    if (keys.isEmpty()) {
        // Editing keys without text (Delete, the cursor keys) act in the editor as typed.
        if (watched == this)
            return false;
        ForwardToEditor(watched, event);
        return true;
    }
    EnsureCurrentCell();

    if (keys.size() == 1) {
        QChar key = keys.at(0);
        if (!RunKeyHook(key))
            return true;
        // A character the editor takes as typed.
        if (watched != this && key == keys.at(0) && key != QLatin1Char('\r')) {
            ForwardToEditor(watched, event);
            return true;
        }
        ApplyKey(key, key == keys.at(0) ? event->key() : int(Qt::Key_unknown), event->modifiers());
        return true;
    }
    for (QChar key : keys)
        if (RunKeyHook(key))
            ApplyKey(key, Qt::Key_unknown, event->modifiers());
    return true;
}

void TStringGrid::ForwardToEditor(QObject* editor, QKeyEvent* event) {
    FForwardingKey = true;
    QCoreApplication::sendEvent(editor, event);
    FForwardingKey = false;
}

// Text committed by an input method passes the key rule character by character.
bool TStringGrid::FilterInputMethod(QEvent* event) {
    auto* input = static_cast<QInputMethodEvent*>(event);
    if (input->commitString().isEmpty())
        return false;
    EnsureCurrentCell();
    const QString committed = input->commitString();
    for (QChar key : committed)
        if (RunKeyHook(key))
            ApplyKey(key, Qt::Key_unknown, Qt::NoModifier);
    // Clear whatever the input method was composing in the editor.
    if (QWidget* editor = CellEditor()) {
        QInputMethodEvent clear;
        FForwardingKey = true;
        QCoreApplication::sendEvent(editor, &clear);
        FForwardingKey = false;
    }
    return true;
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCorner && event->type() == QEvent::Paint) {
        QPainter p(FCorner);
        PaintFixedCell(p, 0, 0, FCorner->rect());
        return true;
    }
    const bool typed = event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod;
    if (typed && FEditable && !FForwardingKey && (watched == this || watched == CellEditor())) {
        if (event->type() == QEvent::KeyPress)
            return FilterKey(watched, static_cast<QKeyEvent*>(event));
        return FilterInputMethod(event);
    }
    return QTableView::eventFilter(watched, event);
}
