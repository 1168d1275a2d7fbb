// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"

#include <QString>

class TGame;
class TPreservateData;

// What the window's pages need of the window and of each other: the game shown, the store of the
// past draws, the candidates of the exclusion page, the results of the calculation page, and the
// window's state. The window gives it to every page it makes; a page never reaches for another
// page's controls.
class TPageContext {
public:
    virtual ~TPageContext() = default;

    // The game the window shows.
    virtual const TGame& Game() const = 0;
    // The store of every game's past draws, from the start-up to the shut-down.
    virtual TPreservateData& Store() const = 0;
    // The numbers the exclusion page leaves on: a run draws among them.
    virtual TCandidates Candidates() const = 0;
    // The complete past draws of the game shown, in table order, and the row of the past-data
    // table that shows each.
    virtual TPastRows PastRows() const = 0;
    virtual QVector<int> PastRowsInTable() const = 0;
    // The data file: a file the player writes (an export) must never take its place.
    virtual QString DataFilePath() const = 0;

    // Whether the result table lists a combination, and its reset (the exclusion page asks
    // before a change that would leave the results behind).
    virtual bool ResultsListed() const = 0;
    virtual void ClearResults() = 0;

    // A run began or ended: what may not act during a run follows.
    virtual void RunningChanged(bool running) = 0;
    // The past draws or the candidates changed (the statistics page follows).
    virtual void PastDataChanged() = 0;
    // The past draws went into the store at a moment the data file is written (the past-data
    // page was left).
    virtual void SavePastData() = 0;
    // The program was asked to end while a box was open: a handler that opened a box does nothing
    // more once it returns.
    virtual bool EndRequested() const = 0;
};
