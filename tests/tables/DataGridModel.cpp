// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataGridModel.h"

#include <algorithm>

namespace {

// Codes of a cell: empty; 1 + n for the number n of 0 to 99 written plainly ("7", "43", "0");
// the row's own number ("12" in row 12); any other text, kept beside.
constexpr quint16 EmptyCode = 0;
// Numbers 0 to 99 take codes 1 to 100 ("43" is code 44), well below the two top codes kept for the
// row's own number and for other text.
constexpr quint16 FirstNumberCode = 1;
constexpr int PlainNumbers = 100;
constexpr quint16 RowNumberCode = 0xFFFE;
constexpr quint16 OtherCode = 0xFFFF;

// "0" to "99" once, shared by every cell that shows them.
const QString& PlainNumber(int n) {
    // Built on the first call only; n must lie in 0 to 99, which Cell keeps by calling this only
    // for codes 1 to 100.
    static const QVector<QString> texts = [] {
        QVector<QString> all;
        for (int i = 0; i < PlainNumbers; ++i)
            all.append(QString::number(i));
        return all;
    }();
    return texts[n];
}

// The value of text when it is a number written plainly (no sign, no leading zero but in "0"),
// of at most ten digits; -1 otherwise.
qint64 PlainValue(const QString& text) {
    // Ten digits keep the value below 10^10, far inside qint64. A leading zero makes "07" other
    // text, so Cell gives back "07" and not "7".
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == u'0'))
        return -1;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
        // For "43": 0 * 10 + 4 = 4, then 4 * 10 + 3 = 43.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

quint16 TDataGridModel::Encode(const QString& text, int row) const {
    if (text.isEmpty())
        return EmptyCode;
    const qint64 value = PlainValue(text);
    if (value >= 0 && value < PlainNumbers)
        return static_cast<quint16>(FirstNumberCode + value);
    // Reached only for text that is no number of 0 to 99. So "12" in row 12 is code 13, while
    // "150" in row 150 is RowNumberCode, and -1 never matches a row of 0 or more.
    if (value == row)
        return RowNumberCode;
    return OtherCode;
}

void TDataGridModel::Resize(int rows, int cols) {
    // A new width moves every cell's place in the flat array, so each kept cell is copied to its
    // new index and its other text re-keyed; all other cells start empty.
    if (cols != FCols) {
        QVector<quint16> codes(qsizetype(rows) * cols, EmptyCode);
        QHash<qint64, QString> others;
        for (int r = 0; r < std::min(rows, FRows); ++r) {
            for (int c = 0; c < std::min(cols, FCols); ++c) {
                const quint16 code = FCodes[qsizetype(r) * FCols + c];
                codes[qsizetype(r) * cols + c] = code;
                // The new key is built with the new width, matching Key once FCols becomes cols
                // below, while Key(c, r) here still reads the old FCols.
                if (code == OtherCode)
                    others.insert(qint64(r) * cols + c, FOtherTexts.value(Key(c, r)));
            }
        }
        FCodes = std::move(codes);
        FOtherTexts = std::move(others);
    } else {
        // With the same width, row-major indices stay put, so only the other texts at or past the
        // new end go: 11 to 7 rows of 7 columns drops keys 49 and up.
        if (rows < FRows) {
            for (auto it = FOtherTexts.begin(); it != FOtherTexts.end();) {
                if (it.key() >= qint64(rows) * cols)
                    it = FOtherTexts.erase(it);
                else
                    ++it;
            }
        }
        FCodes.resize(qsizetype(rows) * cols);
        // Clears only the cells past the old end: growing 11 to 30 rows of 7 columns fills indices
        // 77 to 209, and shrinking gives an empty range.
        std::fill(FCodes.begin() + std::min<qsizetype>(FCodes.size(), qsizetype(FRows) * cols),
                  FCodes.end(), EmptyCode);
    }
    // Set last: the copying above reads the old FCols, directly and through Key.
    FRows = rows;
    FCols = cols;
}

void TDataGridModel::SetGridRowCount(int rows) {
    rows = qMax(rows, 0);
    const int oldRows = FRows;
    if (rows == oldRows)
        return;
    // Model rows are grid rows 1 onward.
    const int oldModelRows = qMax(0, oldRows - 1);
    const int newModelRows = qMax(0, rows - 1);
    // Resize runs between the begin and end calls, so views see the counts and the data change
    // together. 11 to 30 grid rows inserts model rows 10 to 28, and 30 to 1 removes model rows 0
    // to 28.
    if (newModelRows > oldModelRows) {
        beginInsertRows(QModelIndex(), oldModelRows, newModelRows - 1);
        Resize(rows, FCols);
        endInsertRows();
    } else if (newModelRows < oldModelRows) {
        beginRemoveRows(QModelIndex(), newModelRows, oldModelRows - 1);
        Resize(rows, FCols);
        endRemoveRows();
    } else {
        // Going from 0 to 1 grid rows, or back, adds or drops no model row, so nothing is
        // announced, yet the storage still changes.
        Resize(rows, FCols);
    }
    // The heading row appeared or went: the column headings changed.
    if ((oldRows == 0 || rows == 0) && FCols > 1)
        emit headerDataChanged(Qt::Horizontal, 0, FCols - 2);
}

void TDataGridModel::SetGridColCount(int cols) {
    cols = qMax(cols, 0);
    if (cols == FCols)
        return;
    const int oldCols = FCols;
    // Column 0 holds the row numbers, so there is one model column fewer than grid columns, as
    // with rows above.
    const int oldModelCols = qMax(0, oldCols - 1);
    const int newModelCols = qMax(0, cols - 1);
    if (newModelCols > oldModelCols) {
        beginInsertColumns(QModelIndex(), oldModelCols, newModelCols - 1);
        Resize(FRows, cols);
        endInsertColumns();
    } else if (newModelCols < oldModelCols) {
        beginRemoveColumns(QModelIndex(), newModelCols, oldModelCols - 1);
        Resize(FRows, cols);
        endRemoveColumns();
    } else {
        Resize(FRows, cols);
    }
    // The row-number column appeared or went: the row headings changed.
    if ((oldCols == 0 || cols == 0) && FRows > 1)
        emit headerDataChanged(Qt::Vertical, 0, FRows - 2);
}

QString TDataGridModel::Cell(int col, int row) const {
    // A cell outside the grid reads as empty, the same as an empty cell.
    if (row < 0 || row >= FRows || col < 0 || col >= FCols)
        return QString();
    const quint16 code = FCodes[qsizetype(row) * FCols + col];
    switch (code) {
    case EmptyCode:
        return QString();
    case RowNumberCode:
        // Encode kept only the fact that the text equals the row's number, so the text is rebuilt
        // from the row.
        return QString::number(row);
    case OtherCode:
        return FOtherTexts.value(Key(col, row));
    default:
        // Code 44 shows "43".
        return PlainNumber(code - FirstNumberCode);
    }
}

void TDataGridModel::SetCell(int col, int row, const QString& text) {
    if (row < 0 || row >= FRows || col < 0 || col >= FCols)
        return;
    // This is a reference into FCodes, written only after the hash has been brought in line below.
    quint16& cell = FCodes[qsizetype(row) * FCols + col];
    const quint16 code = Encode(text, row);
    // An unchanged cell returns before any notice: it has the same code and, for other text, the
    // same kept text.
    if (code == cell && (code != OtherCode || FOtherTexts.value(Key(col, row)) == text))
        return;
    // The hash holds text only while the cell has OtherCode, so its entry goes when coded text
    // replaces other text.
    if (code == OtherCode)
        FOtherTexts.insert(Key(col, row), text);
    else if (cell == OtherCode)
        FOtherTexts.remove(Key(col, row));
    cell = code;
    NotifyCellChanged(col, row);
}

Qt::ItemFlags TDataGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid model index, which is every grid cell below row 0 and right of column 0, is
    // editable.
    return Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TDataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only the edit role and indexes of this model are taken. Any other call returns false and
    // changes nothing.
    if (!index.isValid() || role != Qt::EditRole || index.model() != this)
        return false;
    // Model index (row, column) is grid cell (column + 1, row + 1), so model.index(2, 3) writes
    // grid column 4, row 3. The call returns true even when the text was already there.
    SetCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}
