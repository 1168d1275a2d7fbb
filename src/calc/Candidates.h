// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/Game.h"

#include <QVector>
#include <QtGlobal>

// The state of the numbers 1 to 43 as the exclusion page shows them: a number is a candidate
// for drawing when its button is visible and not switched on. A run takes a copy at its start.
class TCandidates {
public:
    static constexpr int MaxNumber = TGame::MaxNumber;

    // Every number visible and switched off: all 43 numbers are candidates.
    TCandidates();
    // The state at the start of a game: the numbers of the game's range visible (1 to 43 for
    // Loto 6, 1 to 31 for Mini Loto), the rest hidden, none switched on.
    static TCandidates ForGame(const TGame& game);

    // Numbers outside 1 to 43 are ignored.
    void SetState(int number, bool visible, bool switchedOn);

    bool IsCandidate(int number) const { return Has(CandidateMask(), number); }
    // How many numbers are candidates.
    int Count() const;

    // The candidates as bits: bit v set for candidate v.
    quint64 CandidateMask() const { return FVisible & ~FSwitchedOn; }

private:
    static bool Has(quint64 mask, int number) {
        return number >= 1 && number <= MaxNumber && ((mask >> number) & 1u) != 0;
    }

    quint64 FVisible = 0;
    quint64 FSwitchedOn = 0;
};

// The complete rows of the past-data table, in row order, each with its numbers in column
// order.
using TPastRows = QVector<QVector<int>>;
