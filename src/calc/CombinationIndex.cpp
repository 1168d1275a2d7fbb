// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/CombinationIndex.h"

namespace {

constexpr int MinimumCapacity = 16;

} // namespace

TCombinationIndex::TCombinationIndex() {
    Rehash(MinimumCapacity);
}

quint64 TCombinationIndex::Key(const int* combination, int count) {
    quint64 key = 0;
    for (int i = 0; i < count; ++i)
        key = (key << 8) | quint8(combination[i]);
    return key;
}

int TCombinationIndex::Row(const int* combination, int count) const {
    for (int i = 0; i < count; ++i) {
        if (combination[i] < 1 || combination[i] > 255)
            return -1;
    }
    return Value(Key(combination, count));
}

void TCombinationIndex::Rehash(int capacity) {
    const QVector<TSlot> old = FSlots;
    FSlots = QVector<TSlot>(capacity);
    FMask = capacity - 1;
    FShift = 64;
    for (int c = capacity; c > 1; c >>= 1)
        --FShift;
    FSize = 0;
    for (const TSlot& slot : old) {
        if (slot.Row >= 0)
            Insert(slot.Key, slot.Row);
    }
}

int TCombinationIndex::Find(quint64 key) const {
    for (int i = Home(key);; i = (i + 1) & FMask) {
        const TSlot& slot = FSlots[i];
        if (slot.Row < 0 || slot.Key == key)
            return i;
    }
}

int TCombinationIndex::Value(quint64 key) const {
    const TSlot& slot = FSlots[Find(key)];
    return slot.Row >= 0 ? slot.Row : -1;
}

void TCombinationIndex::Insert(quint64 key, int row) {
    Q_ASSERT(row >= 0);
    if (2 * (qsizetype(FSize) + 1) > FSlots.size())
        Rehash(2 * FSlots.size());
    TSlot& slot = FSlots[Find(key)];
    if (slot.Row < 0)
        ++FSize;
    slot.Key = key;
    slot.Row = row;
}

bool TCombinationIndex::Erase(quint64 key) {
    int hole = Find(key);
    if (FSlots[hole].Row < 0)
        return false;
    // Move back every later entry of the run that the hole would cut off from its home slot.
    for (int next = (hole + 1) & FMask; FSlots[next].Row >= 0; next = (next + 1) & FMask) {
        const int home = Home(FSlots[next].Key);
        // Distances along the probe order, from the entry's home slot.
        const int toHole = (hole - home) & FMask;
        const int toNext = (next - home) & FMask;
        if (toHole < toNext) {
            FSlots[hole] = FSlots[next];
            hole = next;
        }
    }
    FSlots[hole] = TSlot();
    --FSize;
    return true;
}

void TCombinationIndex::Clear() {
    FSlots = QVector<TSlot>();
    Rehash(MinimumCapacity);
}

QVector<quint64> TCombinationIndex::KeysWithRowsFrom(int firstRow) const {
    QVector<quint64> keys;
    for (const TSlot& slot : FSlots) {
        if (slot.Row >= firstRow)
            keys.append(slot.Key);
    }
    return keys;
}
