// The sites whose numbers the browser build must form exactly as the
// desktop does: each runs its computation over its domain into Results.
#pragma once

#include "tools/number-check/results.h"

namespace number_check {

// conversion_sites.cpp: reading numbers, the sound log's numbers, the
// screen core's digits and printed numbers.
void ReadSingles(Results& results);
void ReadDoubles(Results& results);
void ShortestTexts(Results& results);
void ToneDescriptions(Results& results);
void CoreNumberTexts(Results& results);

// program_sites.cpp: the programs' extended-precision computations.
void SpiralStepsPerArm(Results& results);
void CollisionAfterImpact(Results& results);
void RandomFillHitShares(Results& results);
void RandomFillEquivalentDistance(Results& results);
void RandomFillDistanceText(Results& results);
void RandomFillPlainDistanceText(Results& results);
void RingChaseSteps(Results& results);
void VoyageVelocities(Results& results);
void ClockArcs(Results& results);
void ViewerShifts(Results& results);
void ViewerProjections(Results& results);
void ViewerProjectionPixels(Results& results);
void PaintingToneFrequencies(Results& results);
void PaintingStrokeCentres(Results& results);
void ZareTenths(Results& results);
void ZareHeadings(Results& results);
void ZareAdvances(Results& results);
void WaveSamples(Results& results);
void WaveLengths(Results& results);
void WaveBeams(Results& results);

}  // namespace number_check
