/*
 * Checks the tap tables and buffer sizes at compile time, and clears or compacts filter histories.
 * Each history is split into equal phase streams, and each stream is compacted on its own.
 */
#include "engine/halfband_fir.h"

#include <cstring>

static_assert(kHalfbandTaps119[59] == kHalfbandCentreTap && kHalfbandTaps51[25] == kHalfbandCentreTap &&
                  kHalfbandTaps35[17] == kHalfbandCentreTap && kHalfbandTaps79[39] == kHalfbandCentreTap,
              "every table has the same centre tap");
static_assert(kHalfbandKeep >= 59, "the longest look-back (the 119-tap interpolator) must stay in the history");
static_assert(kHalfbandKeep + 2 * 64 + kHalfbandSlack <= kHalfbandSpan / 2,
              "a block of 64 input samples must fit a phase of a two-phase filter after a move");

void ClearHalfbandFir(HalfbandFir& fir)
{
    for (float& h : fir.history)
        h = 0.0f;
    // Starting end at kHalfbandKeep lets the first look-back read the zeroed front.
    fir.end = kHalfbandKeep;
}

void MoveHalfbandToFront(HalfbandFir& fir, int phases)
{
    // With two phases, each stream holds 256 values. After the move, each one keeps its newest 64
    // at the front.
    const int capacity = kHalfbandSpan / phases;
    for (int p = 0; p < phases; ++p) {
        float* stream = fir.history + p * capacity;
        std::memmove(stream, stream + fir.end - kHalfbandKeep, sizeof(float) * kHalfbandKeep);
    }
    fir.end = kHalfbandKeep;
}
