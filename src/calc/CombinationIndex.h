// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVector>
#include <QtGlobal>

// Rows of the result table by combination key: a hash table with open addressing and linear
// probing in one flat array of slots. A look-up reads the key's home slot and, on a collision,
// the slots right after it, so Prefetch(key) can load what the look-up will read while other
// work goes on. The table is kept at most half full.
//
// The slots are implicitly shared: a copy costs nothing until one side changes, so a run takes
// its own copy at its start and reads it while the UI thread goes on changing the table's index.
class TCombinationIndex {
public:
    TCombinationIndex();

    // The key of a combination of count numbers: the numbers packed into one 64-bit value, 8 bits
    // each. Numbers must lie within 1 to 255.
    static quint64 Key(const int* combination, int count);
    // The row stored for the combination, or -1; -1 also when a number lies outside 1 to 255.
    int Row(const int* combination, int count) const;

    // The row stored for the key, or -1.
    int Value(quint64 key) const;
    // Stores the row for the key, replacing a row stored before. row >= 0.
    void Insert(quint64 key, int row);
    // Removes the key; false when it was not there.
    bool Erase(quint64 key);
    void Clear();
    int Size() const { return FSize; }
    // The keys whose row is firstRow or more.
    QVector<quint64> KeysWithRowsFrom(int firstRow) const;

    // Starts loading what a look-up of the combination reads first; changes nothing.
    void Prefetch(const int* combination, int count) const { Prefetch(Key(combination, count)); }
    // Starts loading the key's home slot; changes nothing.
    void Prefetch(quint64 key) const {
#if defined(__GNUC__) || defined(__clang__)
        __builtin_prefetch(FSlots.constData() + Home(key));
#else
        Q_UNUSED(key);
#endif
    }

private:
    struct TSlot {
        quint64 Key = 0;
        int Row = -1; // -1: empty
    };

    int Home(quint64 key) const {
        // Fibonacci hashing: the top bits of the product spread the packed numbers evenly.
        return int((key * Q_UINT64_C(0x9E3779B97F4A7C15)) >> FShift);
    }
    int Find(quint64 key) const;
    void Rehash(int capacity);

    QVector<TSlot> FSlots;
    int FMask = 0;
    int FShift = 0;
    int FSize = 0;
};
