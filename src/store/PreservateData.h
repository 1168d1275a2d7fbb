// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class TGame;
class TStoreReader;
class TStoreWriter;

// The past draws of both games: a list of Loto 6 draws (six numbers each) and a list of Mini
// Loto draws (five numbers each), kept in the order in which they were added. A plain container:
// it neither sorts, checks nor removes duplicates. The QObject parent is the owner that releases
// it; the object name is the component name, empty for every store this program makes.
class TPreservateData : public QObject {
    Q_OBJECT

public:
    explicit TPreservateData(QObject* owner = nullptr);
    ~TPreservateData() override;

    // The name under which the class is known in the data file.
    static QString ClassName();

    int Lt6Count() const;
    int MinCount() const;

    // Copy the six (five) numbers of record `index` to dest; an index outside 0 .. count - 1
    // throws "Index がデータの範囲を超えています。".
    void GetLt6(int index, int* dest6) const;
    void GetMin(int index, int* dest5) const;

    // Append a copy of six (five) numbers; equal records are kept all the same.
    void AddLt6(const int* six);
    void AddMin(const int* five);

    void ClearLt6();
    void ClearMin();

    // The same for the game's list: Lt6 for Loto 6, Min for Mini Loto; the game's count of
    // numbers is copied.
    int Count(const TGame& game) const;
    void Get(const TGame& game, int index, int* dest) const;
    void Add(const TGame& game, const int* numbers);
    void Clear(const TGame& game);

    // Read one list value and append its records to the list (records already there stay in
    // front). A failure leaves the records read before it in the list.
    void ReadLt6(TStoreReader& reader);
    void ReadMin(TStoreReader& reader);

    // Write the list as one list value: list start, the numbers record after record, end marker.
    void WriteLt6(TStoreWriter& writer) const;
    void WriteMin(TStoreWriter& writer) const;

private:
    std::vector<std::array<qint32, 6>> FLt6;
    std::vector<std::array<qint32, 5>> FMin;
};
