// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/StringGridAccess.h"

#include <QMetaObject>
#include <QTableView>
#include <functional>
#include <memory>

class QAbstractButton;
class QKeyEvent;
class QPainter;
class TGridHeaderView;
class TGridModel;

// The string grid of both tables: one fixed heading row and one fixed row-number column, shown
// through the header views so that they stay in place while the rest scrolls, every cell drawn by
// StringGridDrawCell, 1-pixel grid lines between all cells.
//
// Sizes. A column width or row height in the grid's terms is the cell without its grid line; the
// line follows the cell. Each column is therefore one header section of width + 1 pixels (row 0
// and column 0 are the header views, of height + 1 and width + 1 pixels), and the grid lines are
// the last pixel row and column of every section. The layout arithmetic shares out
// outer width - (column count) pixels among the cells of a freshly reset result table, so with
// their lines its columns span exactly the outer width, and rows with their lines span the client
// height + 1: the line under the last row may fall outside the client area. Such a row counts as
// fitting, so a freshly reset table shows no scroll bar.
class TStringGrid : public QTableView, public TStringGridAccess {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // A handle to the grid that reads null once the grid's own part is destroyed.
    std::shared_ptr<TStringGrid*> Handle() const { return FHandle; }

    // The data shown (not owned). Rows the model appends get the height of row 1; the model's
    // CurrentCellRequested moves the current cell.
    void SetGridModel(TGridModel* model);
    TGridModel* GridModel() const { return FModel; }

    // TGridReader
    int RowCount() const override;
    int ColCount() const override;
    QString Cells(int col, int row) const override;
    int ColWidths(int col) const override;
    int PixelsPerInchX() const override;
    int PixelsPerInchY() const override;

    // TStringGridAccess
    void SetRowCount(int rows) override;
    void SetColCount(int cols) override;
    void SetCells(int col, int row, const QString& text) override;
    int RowHeights(int row) const override;
    void SetRowHeights(int row, int height) override;
    // Rows 1 onwards at once: the row header's size for every row (a table of a million rows is
    // sized in one step).
    void SetRowHeightsFrom(int row, int height) override;
    void SetColWidths(int col, int width) override;
    // The current cell; (1, 1) while there is none. Setting it scrolls it into view and closes an
    // open cell editor.
    int Col() const override;
    int Row() const override;
    void SetCol(int col) override;
    void SetRow(int row) override;
    // The widget's width with its frame and a shown vertical scroll bar.
    int OuterWidth() const override;
    // The inside of the frame, headers included, without a vertical scroll bar.
    int ClientWidth() const override;
    int ClientHeight() const override;

    // Makes (col, row) the current cell. In a table that is not edited, the player's selection
    // stays as it is.
    void SetCurrentCell(int col, int row);

    // Whether the cell is drawn as selected: it lies in a selection of whole rows, or in a range
    // of more than one cell (a single selected cell is the current cell, which has its own mark).
    bool IsShownSelected(int col, int row) const;
    // The rows that the player's selection touches, in table order; the current row when nothing
    // is selected.
    QList<int> SelectedRows() const;

    void BeginUpdate() override;
    void EndUpdate() override;

    // Cells edited in place (the past-data table): the cell editor, Enter and typed characters as
    // described at OnKeyPress, and range selection. Switching it off closes an open editor.
    void SetEditable(bool editable);
    bool Editable() const { return FEditable; }

    // Marks the past-data table: a number repeating one to its left in its row is not drawn, and
    // RepeatedNumberShown tells of it once painting is over; and the table's own painting (focus
    // rectangle on the current cell, raised edges on the fixed cells) surrounds the drawing
    // routine.
    void SetCheckDuplicates(bool check);
    bool CheckDuplicates() const { return FCheckDuplicates; }
    // The drawing routine met a repeated number in the cell (see SetCheckDuplicates).
    void ReportRepeatedNumber(int col, int row);

    // Called for every character typed while the table or its cell editor has the focus, before
    // either acts on it: Enter as '\r', Backspace as '\b'. Delete, like the cursor keys, is no
    // character: it goes to the editor unseen. Setting the key to QChar(0) swallows it;
    // an Exception it throws is shown in the error box and the key is swallowed. An Enter that
    // passes opens the editor on the current cell, or closes the open one; any other character
    // that passes goes to the editor, which opens with the cell's text selected when none is open.
    // Only while the table is editable.
    std::function<void(QChar& key)> OnKeyPress;

    // Whether the cell editor may take text that does not come from a typed key (a paste, the
    // middle mouse button, a drop) as the cell's new text; the editor refuses text it answers
    // false for. Unset, every text is taken.
    std::function<bool(const QString& text)> OnAcceptText;
    // True while the grid hands a typed key, which has passed the key rule, to the cell editor.
    bool IsForwardingKey() const { return FForwardingKey; }

    // The editor open on the current cell, or nullptr.
    QWidget* CellEditor() const;
    bool OpenCellEditor();
    void CloseCellEditor();

    // Whether the rows need the vertical scroll bar: they do not fit the client height even
    // without the grid line under the last one.
    bool VerticalScrollBarNeeded() const;
    // The first row and column shown below and right of the fixed ones (grid coordinates).
    int TopRow() const;
    int LeftCol() const;

    // Typing never searches the table.
    void keyboardSearch(const QString& search) override;

    using QTableView::edit;

signals:
    // A number repeating one to its left in its row was to be drawn (the past-data table), told
    // after painting; the owner empties it. It may come more than once for the same cell.
    void RepeatedNumberShown(int col, int row);
    // The first visible row or column changed: scroll bar, wheel, or the current cell moving
    // out of view. Not for a change that a resize of the grid brings about: a resize leaves the
    // column widths alone.
    void TopLeftChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    friend class TGridHeaderView;

    // A fixed cell in the section rectangle of a header view (or of the corner), with its lines.
    void PaintFixedCell(QPainter& p, int col, int row, const QRect& section) const;
    QColor GridLineColor() const;
    int ColumnsSpan() const;
    int ScrollBarExtent() const;
    void CheckTopLeft();
    void GiveAppendedRowsHeight(int first, int last);

    bool FilterKey(QObject* watched, QKeyEvent* event);
    bool FilterInputMethod(QEvent* event);
    // Runs OnKeyPress; false when the key was swallowed.
    bool RunKeyHook(QChar& key);
    void ForwardToEditor(QObject* editor, QKeyEvent* event);
    // What an admitted key does: Enter toggles editing, other characters go to the editor.
    void ApplyKey(QChar key, int keyCode, Qt::KeyboardModifiers modifiers);
    void EnsureCurrentCell();

    TGridModel* FModel = nullptr;
    TGridHeaderView* FTopHeader = nullptr;
    TGridHeaderView* FLeftHeader = nullptr;
    QAbstractButton* FCorner = nullptr;
    QMetaObject::Connection FCurrentCellConnection;
    QMetaObject::Connection FRowsInsertedConnection;
    bool FEditable = false;
    bool FCheckDuplicates = false;
    bool FUpdatingGeometries = false;
    bool FResizing = false;
    bool FForwardingKey = false;
    std::shared_ptr<TStringGrid*> FHandle = std::make_shared<TStringGrid*>(this);
    int FUpdateDepth = 0;
    int FTopRow = 1;
    int FLeftCol = 1;
};
