#include "calc/DrawLoop.h"

#include "calc/ResultTable.h"

TDrawLoop::TDrawLoop(const TCandidates& candidates, const TPastRows& pastRows, int lotoCols,
                     bool usePastData, const TResultTable& calculateGrid)
    : FCandidates(candidates), FWeights(candidates, pastRows), FLotoCols(lotoCols),
      FUsePastData(usePastData), FCalculateGrid(calculateGrid) {}

void TDrawLoop::Seed(quint32 msSinceMidnightUtc) {
    SeedFromTimeOfDay(FRandom, msSinceMidnightUtc);
    FHasAhead = false;
}

bool TDrawLoop::CanDraw() const {
    const int k = FLotoCols - 1;
    if (k < 1 || k > 6)
        return false;
    if (FUsePastData)
        return FWeights.Size() >= k;
    int count = 0;
    for (int number = 1; number <= DrawingRange(FLotoCols); ++number)
        count += FCandidates.IsCandidate(number) ? 1 : 0;
    return count >= k;
}

void TDrawLoop::Draw(int* combination) {
    if (FUsePastData)
        SelectWeighted(FRandom, FWeights, FLotoCols, combination);
    else
        SelectUniform(FRandom, FCandidates, FLotoCols, combination);
}

int TDrawLoop::Next(int* combination) {
    const int k = FLotoCols - 1;
    if (!FHasAhead) {
        for (int i = 0; i < LookAhead; ++i) {
            Draw(FAhead[i]);
            FCalculateGrid.Prefetch(FAhead[i]);
        }
        FFirstAhead = 0;
        FHasAhead = true;
    }
    int* oldest = FAhead[FFirstAhead];
    for (int i = 0; i < k; ++i)
        combination[i] = oldest[i];
    // The slot of the draw handed out takes the newest draw.
    Draw(oldest);
    FCalculateGrid.Prefetch(oldest);
    FFirstAhead = (FFirstAhead + 1) % LookAhead;
    return FCalculateGrid.FindRow(combination);
}
