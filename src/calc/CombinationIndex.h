#pragma once

#include <QVector>
#include <QtGlobal>

// Rows of the result table by combination key: a hash table with open addressing and linear
// probing in one flat array of slots. A look-up reads the key's home slot and, on a collision,
// the slots right after it, so Prefetch(key) can load what the look-up will read while other
// work goes on. The table is kept at most half full.
class TCombinationIndex {
public:
    TCombinationIndex();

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
