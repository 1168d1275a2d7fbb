// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "calc/Candidates.h"
#include "calc/CombinationIndex.h"
#include "calc/Random.h"
#include "calc/Selection.h"
#include "shape/ShapeFilter.h"

// The draws of one run and their look-up among the listed combinations. It holds what a run
// takes at its start: the candidates, the weighted list counted from the complete past rows, the
// game, the method, and its own copy of the result table's index. Nothing it reads belongs to
// another thread. Each call of Next gives the next draw of the run and the row that lists it.
//
// Next draws ahead: the memory that the look-up of a draw reads is requested when the draw is
// made, and the look-up comes LookAhead draws later, when that memory has arrived. The draws
// and their order are those of drawing one at a time, and a look-up sees every combination
// listed before Next returns that draw. The draws made ahead at the end are never used.
//
// With a filter (SetFilter) a draw whose shape is outside it is dropped where it is drawn: it is
// neither handed out nor looked up, and the loop draws again from the same random stream. The
// draws handed out are then those of the loop without a filter, less the dropped ones. Without
// a filter the loop draws as it always has.
class TDrawLoop {
public:
    TDrawLoop(const TCandidates& candidates, const TPastRows& pastRows, const TGame& game,
              bool usePastData, TCombinationIndex listed);

    // Seeds the random source from the time of day (milliseconds since midnight, UTC).
    void Seed(quint32 msSinceMidnightUtc);

    // From the first draw on, hands out only draws that pass the filter, the shape 前回 taken
    // against the newest complete past row (the last of the past rows; none without rows). Call
    // before the first Next. A filter with no range on is no filter.
    void SetFilter(const TShapeFilter& filter);

    // True when the candidates allow a draw: at least k of them (within the drawing range for
    // the uniform method) and, with a filter, a combination of them that passes it. Without the
    // latter a filtered draw would never end. With a filter it may go through every combination
    // of the candidates (some tens of milliseconds for Loto 6).
    bool CanDraw() const;

    // Fills combination[0] to combination[k - 1] with the next draw; returns the row that lists
    // it, or -1.
    int Next(int* combination);

    // From now on the combination counts as listed in the row.
    void List(const int* combination, int row);

private:
    static constexpr int LookAhead = 2;

    void Draw(int* combination);
    void DrawOnce(int* combination);

    TCandidates FCandidates;
    TWeightTable FWeights;
    const TGame& FGame;
    bool FUsePastData;
    TCombinationIndex FListed;
    TRandomSource FRandom;
    // The newest complete past row, for the filter's 前回.
    quint64 FPrevious = 0;
    TShapeFilter FFilter;
    TShapeMatcher FMatcher;
    // The draws made ahead, in the order they were made, starting at FFirstAhead.
    int FAhead[LookAhead][TGame::MaxCount] = {};
    int FFirstAhead = 0;
    bool FHasAhead = false;
};
