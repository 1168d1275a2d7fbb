// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <vector>

class TGame;
class TStoreReader;
class TStoreWriter;

// The past draws of every game: one list per game of the game table (Loto 6's "Lt6", six numbers
// a draw; Mini Loto's "Min", five), each kept in the order in which its draws were added. A plain
// container: it neither sorts, checks nor removes duplicates. The QObject parent is the owner
// that releases it; the object name is the component name, empty for every store this program
// makes.
//
// A list is held flat, its draws' numbers one after the other as 32-bit integers: a draw costs
// what its numbers take.
class TPreservateData : public QObject {
    Q_OBJECT

public:
    explicit TPreservateData(QObject* owner = nullptr);
    ~TPreservateData() override;

    // The name under which the class is known in the data file.
    static QString ClassName();

    // The game's list: its count of draws; a copy of draw `index` into dest (the game's count of
    // numbers; an index outside 0 .. count - 1 throws "Index がデータの範囲を超えています。");
    // a draw appended (a copy of the game's count of numbers; equal draws are kept all the same);
    // the list emptied.
    int Count(const TGame& game) const;
    void Get(const TGame& game, int index, int* dest) const;
    void Add(const TGame& game, const int* numbers);
    void Clear(const TGame& game);
    // The numbers of draw `index` where they are kept; valid until the list changes. The index
    // must lie within the list.
    const qint32* Draw(const TGame& game, int index) const;
    // Changes a draw in place, puts one in before `index` (0 .. count), takes one out.
    void Set(const TGame& game, int index, const int* numbers);
    void Insert(const TGame& game, int index, const int* numbers);
    void Remove(const TGame& game, int index);

    // Reads one list value and appends its draws to the game's list (draws already there stay in
    // front). A failure leaves the draws read before it in the list.
    void Read(const TGame& game, TStoreReader& reader);
    // Writes the game's list as one list value: list start, the numbers draw after draw, end
    // marker.
    void Write(const TGame& game, TStoreWriter& writer) const;

    // The same for the lists of Loto 6 ("Lt6") and Mini Loto ("Min") by their own names.
    int Lt6Count() const;
    int MinCount() const;
    void GetLt6(int index, int* dest6) const;
    void GetMin(int index, int* dest5) const;
    void AddLt6(const int* six);
    void AddMin(const int* five);
    void ClearLt6();
    void ClearMin();
    void ReadLt6(TStoreReader& reader);
    void ReadMin(TStoreReader& reader);
    void WriteLt6(TStoreWriter& writer) const;
    void WriteMin(TStoreWriter& writer) const;

private:
    std::vector<qint32>& List(const TGame& game);
    const std::vector<qint32>* FindList(const TGame& game) const;

    QHash<const TGame*, std::vector<qint32>> FLists;
};
