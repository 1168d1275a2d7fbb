// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/DrawLoop.h"

#include "shape/ShapeTable.h"

TDrawLoop::TDrawLoop(const TCandidates& candidates, const TPastRows& pastRows, const TGame& game,
                     bool usePastData, TCombinationIndex listed)
    : FCandidates(candidates), FWeights(candidates, pastRows), FGame(game),
      FUsePastData(usePastData), FListed(std::move(listed)), FPrevious(NewestDrawMask(pastRows)) {}

void TDrawLoop::Seed(quint32 msSinceMidnightUtc) {
    SeedFromTimeOfDay(FRandom, msSinceMidnightUtc);
    FHasAhead = false;
}

void TDrawLoop::SetFilter(const TShapeFilter& filter) {
    Q_ASSERT(!FHasAhead);
    FFilter = filter;
    FMatcher = TShapeMatcher(filter, FGame.Highest(), FPrevious);
}

bool TDrawLoop::CanDraw() const {
    const int k = FGame.Count();
    bool enough = false;
    if (FUsePastData) {
        enough = FWeights.Size() >= k;
    } else {
        int count = 0;
        for (int number = 1; number <= FGame.Highest(); ++number)
            count += FCandidates.IsCandidate(number) ? 1 : 0;
        enough = count >= k;
    }
    if (!enough || !FMatcher.IsActive())
        return enough;
    // The numbers the method draws from: every entry of the weighted list, the candidates within
    // the game's range for the uniform method.
    quint64 reach = 0;
    if (FUsePastData) {
        for (int i = 0; i < FWeights.Size(); ++i)
            reach |= quint64(1) << FWeights.Number(i);
    } else {
        for (int number = 1; number <= FGame.Highest(); ++number)
            reach |= FCandidates.IsCandidate(number) ? quint64(1) << number : 0;
    }
    return AnyCombinationPasses(FFilter, k, FGame.Highest(), reach, FPrevious);
}

void TDrawLoop::DrawOnce(int* combination) {
    if (FUsePastData)
        SelectWeighted(FRandom, FWeights, FGame, combination);
    else
        SelectUniform(FRandom, FCandidates, FGame, combination);
}

void TDrawLoop::Draw(int* combination) {
    DrawOnce(combination);
    // A draw outside the filter is dropped here, before it is prefetched or looked up.
    while (FMatcher.IsActive() && !FMatcher.Passes(combination, FGame.Count()))
        DrawOnce(combination);
}

int TDrawLoop::Next(int* combination) {
    const int k = FGame.Count();
    if (!FHasAhead) {
        for (int i = 0; i < LookAhead; ++i) {
            Draw(FAhead[i]);
            FListed.Prefetch(FAhead[i], k);
        }
        FFirstAhead = 0;
        FHasAhead = true;
    }
    int* oldest = FAhead[FFirstAhead];
    for (int i = 0; i < k; ++i)
        combination[i] = oldest[i];
    // The slot of the draw handed out takes the newest draw.
    Draw(oldest);
    FListed.Prefetch(oldest, k);
    FFirstAhead = (FFirstAhead + 1) % LookAhead;
    return FListed.Row(combination, k);
}

void TDrawLoop::List(const int* combination, int row) {
    FListed.Insert(TCombinationIndex::Key(combination, FGame.Count()), row);
}
