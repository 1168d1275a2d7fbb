// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/DrawLoop.h"

TDrawLoop::TDrawLoop(const TCandidates& candidates, const TPastRows& pastRows, const TGame& game,
                     bool usePastData, TCombinationIndex listed)
    : FCandidates(candidates), FWeights(candidates, pastRows), FGame(game),
      FUsePastData(usePastData), FListed(std::move(listed)) {}

void TDrawLoop::Seed(quint32 msSinceMidnightUtc) {
    SeedFromTimeOfDay(FRandom, msSinceMidnightUtc);
    FHasAhead = false;
}

bool TDrawLoop::CanDraw() const {
    const int k = FGame.Count();
    if (FUsePastData)
        return FWeights.Size() >= k;
    int count = 0;
    for (int number = 1; number <= FGame.Highest(); ++number)
        count += FCandidates.IsCandidate(number) ? 1 : 0;
    return count >= k;
}

void TDrawLoop::Draw(int* combination) {
    if (FUsePastData)
        SelectWeighted(FRandom, FWeights, FGame, combination);
    else
        SelectUniform(FRandom, FCandidates, FGame, combination);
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
