// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One of the two games that コロビン plays: Loto 6 (six numbers out of 1 to 43) and Mini Loto
// (five numbers out of 1 to 31). Every rule that depends on the game is read from here: the
// count of numbers of a draw, the highest number, how many numbers may be switched off, the name
// of its list in the data file and the shapes of the two tables.
//
// The two games are the only values; they are compared by address or with ==.
class TGame final {
public:
    // The highest number of any game, and the most numbers a draw of any game holds.
    static constexpr int MaxNumber = 43;
    static constexpr int MaxCount = 6;

    static const TGame& Loto6();
    static const TGame& MiniLoto();
    // The game whose past-data table has lotoCols columns: 7 is Loto 6, anything else Mini Loto.
    static const TGame& FromLotoCols(int lotoCols);
    // The game the toolbar's switch goes to from this one.
    const TGame& Other() const;

    bool IsLoto6() const { return this == &Loto6(); }

    // k, the numbers of a draw or a combination: 6 or 5.
    int Count() const { return FCount; }
    // The highest number: 43 or 31. Numbers run from 1 to Highest().
    int Highest() const { return FHighest; }
    // How many of the game's numbers may be switched off at once: 37 or 26, so that one full
    // combination always remains.
    int ExclusionLimit() const { return Highest() - Count(); }
    // Columns of the past-data table (the row numbers and k numbers): 7 or 6. The game mode of
    // the window is this value.
    int LotoCols() const { return Count() + 1; }
    // Columns of the result table (the row numbers, k numbers and the count): 8 or 7.
    int ResultCols() const { return Count() + 2; }
    // The name of the game's list in the data file: "Lt6" or "Min".
    QString ListName() const { return QString::fromLatin1(FListName); }
    // The caption of the toolbar's switch while this game is selected: "LOTO6" or "mini LOTO".
    QString Caption() const { return QString::fromUtf8(FCaption); }
    // The game's name in the player's words: "ロト６" or "ミニロト".
    QString Name() const { return QString::fromUtf8(FName); }

    bool operator==(const TGame& other) const { return this == &other; }
    bool operator!=(const TGame& other) const { return this != &other; }

    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

private:
    constexpr TGame(int count, int highest, const char* listName, const char* caption,
                    const char* name)
        : FCount(count), FHighest(highest), FListName(listName), FCaption(caption), FName(name) {}

    int FCount;
    int FHighest;
    const char* FListName;
    const char* FCaption;
    const char* FName;
};
