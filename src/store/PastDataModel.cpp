// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/PastDataModel.h"

#include "store/PreservateData.h"

#include <algorithm>
#include <limits>

namespace {

// The value of a decimal integer text (an optional sign and digits, within 32 bits).
bool ParseNumber(const QString& text, qint32& value) {
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > (qint64(1) << 31))
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue < std::numeric_limits<qint32>::min() ||
        signedValue > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<qint32>(signedValue);
    return true;
}

// The decimal text of a number; the numbers of draws share a few texts made once.
QString NumberText(qint32 number) {
    static const QVector<QString> texts = [] {
        QVector<QString> t;
        for (int i = 0; i <= 255; ++i)
            t.append(QString::number(i));
        return t;
    }();
    return number >= 0 && number < texts.size() ? texts[number] : QString::number(number);
}

} // namespace

TPastDataModel::TPastDataModel(QObject* parent) : TGridModel(parent) {}

void TPastDataModel::Show(TPreservateData* store, const TGame& game, int minimumRows) {
    beginResetModel();
    FStore = store;
    FGame = &game;
    FPending.clear();
    const int stored = StoredCount();
    const int rows = std::max(minimumRows, stored + 2);
    FEmptyBelow = rows - 1 - stored;
    FShownRows = rows;
    endResetModel();
}

void TPastDataModel::Reload() {
    // The rows as last shown: draws added to the store meanwhile take empty rows first.
    Show(FStore, *FGame, FShownRows);
}

int TPastDataModel::StoredCount() const {
    return FStore ? FStore->Count(*FGame) : 0;
}

int TPastDataModel::ListedRows() const {
    return StoredCount() + static_cast<int>(FPending.size());
}

int TPastDataModel::GridRowCount() const {
    return 1 + ListedRows() + FEmptyBelow;
}

bool TPastDataModel::IsEmptyBelow(int row) const {
    return row > ListedRows() && row < GridRowCount();
}

void TPastDataModel::ListRowsDownTo(int row) {
    for (int next = ListedRows() + 1; next <= row && FEmptyBelow > 0; ++next) {
        FPending.push_back(TPendingRow{next, {}, AllEmpty()});
        --FEmptyBelow;
    }
}

std::vector<TPastDataModel::TPendingRow>::const_iterator TPastDataModel::PendingAt(int row) const {
    return std::lower_bound(FPending.cbegin(), FPending.cend(), row,
                            [](const TPendingRow& p, int r) { return p.Row < r; });
}

const TPastDataModel::TPendingRow* TPastDataModel::FindPending(int row) const {
    const auto it = PendingAt(row);
    return it != FPending.cend() && it->Row == row ? &*it : nullptr;
}

int TPastDataModel::StoreIndex(int row) const {
    return row - 1 - static_cast<int>(PendingAt(row) - FPending.cbegin());
}

bool TPastDataModel::IsStored(int row) const {
    return row >= 1 && row <= ListedRows() && !FindPending(row);
}

int TPastDataModel::FirstRowWithoutFirstNumber() const {
    for (const TPendingRow& p : FPending)
        if (p.EmptyCells & 1u)
            return p.Row;
    return FEmptyBelow > 0 ? ListedRows() + 1 : 0;
}

void TPastDataModel::SetGridRowCount(int rows) {
    rows = std::max(rows, 1);
    const int old = GridRowCount();
    if (rows > old) {
        beginInsertRows(QModelIndex(), old - 1, rows - 2);
        FEmptyBelow += rows - old;
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows(QModelIndex(), rows - 1, old - 2);
        const int dropped = std::min(FEmptyBelow, old - rows);
        FEmptyBelow -= dropped;
        for (int row = old - 1 - dropped; row >= rows; --row) {
            if (const TPendingRow* p = FindPending(row))
                FPending.erase(FPending.begin() + (p - FPending.data()));
            else
                FStore->Remove(*FGame, StoreIndex(row));
        }
        endRemoveRows();
    }
    FShownRows = rows;
}

void TPastDataModel::SetGridColCount(int) {}

QString TPastDataModel::Cell(int col, int row) const {
    const int k = FGame->Count();
    if (row < 0 || row >= GridRowCount() || col < 0 || col > k)
        return QString();
    if (row == 0)
        return col == 0 ? QString() : QStringLiteral("No") + QString::number(col);
    if (col == 0)
        return QString::number(row);
    if (IsEmptyBelow(row))
        return QString();
    if (const TPendingRow* p = FindPending(row)) {
        if (p->EmptyCells & (quint32(1) << (col - 1)))
            return QString();
        return NumberText(p->Numbers[col - 1]);
    }
    return NumberText(FStore->Draw(*FGame, StoreIndex(row))[col - 1]);
}

void TPastDataModel::SetCell(int col, int row, const QString& text) {
    const int k = FGame->Count();
    if (row < 1 || row >= GridRowCount() || col < 1 || col > k)
        return;
    const bool empty = text.isEmpty();
    qint32 value = 0;
    if (!empty && !ParseNumber(text, value))
        return;
    const quint32 bit = quint32(1) << (col - 1);
    if (IsEmptyBelow(row)) {
        if (empty)
            return;
        ListRowsDownTo(row);
    }
    const auto it = PendingAt(row);
    if (it != FPending.cend() && it->Row == row) {
        TPendingRow& p = FPending[static_cast<std::size_t>(it - FPending.cbegin())];
        if (empty == bool(p.EmptyCells & bit) && (empty || p.Numbers[col - 1] == value))
            return;
        p.Numbers[col - 1] = value;
        p.EmptyCells = empty ? (p.EmptyCells | bit) : (p.EmptyCells & ~bit);
        if (p.EmptyCells == 0 && FStore) {
            // Complete now: the draw takes its place in the store, after the stored rows above.
            const int index = row - 1 - static_cast<int>(it - FPending.cbegin());
            int numbers[TGame::MaxCount];
            std::copy_n(p.Numbers.cbegin(), k, numbers);
            FStore->Insert(*FGame, index, numbers);
            FPending.erase(FPending.begin() + (it - FPending.cbegin()));
        }
    } else {
        const int index = StoreIndex(row);
        int numbers[TGame::MaxCount];
        std::copy_n(FStore->Draw(*FGame, index), k, numbers);
        if (!empty && numbers[col - 1] == value)
            return;
        if (empty) {
            // No longer a complete draw: it leaves the store and stays in its row.
            TPendingRow p{row, {}, bit};
            std::copy_n(numbers, k, p.Numbers.begin());
            FStore->Remove(*FGame, index);
            FPending.insert(FPending.begin() + (it - FPending.cbegin()), p);
        } else {
            numbers[col - 1] = value;
            FStore->Set(*FGame, index, numbers);
        }
    }
    NotifyCellChanged(col, row);
}

Qt::ItemFlags TPastDataModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEditable | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool TPastDataModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.model() != this)
        return false;
    SetCell(index.column() + 1, index.row() + 1, value.toString());
    return true;
}
