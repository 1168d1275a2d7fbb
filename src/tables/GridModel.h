// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

// The data behind one string grid, in grid coordinates (row 0 = headings, column 0 = row
// numbers). The Qt model view of it hides row 0 and column 0: model row r is grid row r + 1,
// model column c is grid column c + 1, and the header views show row 0 and column 0 through
// headerData(). Models live on the UI thread.
class TGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    virtual int GridRowCount() const = 0;
    virtual int GridColCount() const = 0;
    virtual void SetGridRowCount(int rows) = 0;
    virtual void SetGridColCount(int cols) = 0;
    virtual QString Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const QString& text) = 0;
    // Whether the cell is drawn marked (the result table marks the numbers that a check found in
    // the draw). No cell is marked unless a model says so.
    virtual bool IsMarked(int col, int row) const {
        Q_UNUSED(col);
        Q_UNUSED(row);
        return false;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Grid cell (col, row) as a model index; invalid for row 0 and column 0.
    QModelIndex GridIndex(int col, int row) const;
    // Tells the views that grid cell (col, row) changed, whichever part of the view shows it.
    // Between BeginUpdate and EndUpdate the views are told once, at the end, that every cell and
    // heading may have changed. Calls nest.
    void NotifyCellChanged(int col, int row);
    void BeginUpdate() { ++FUpdating; }
    void EndUpdate();

private:
    int FUpdating = 0;
    bool FChangedWhileUpdating = false;

signals:
    // The model asks its grid to make (col, row) the current cell (the result table does this
    // after listing a new combination).
    void CurrentCellRequested(int col, int row);
};
