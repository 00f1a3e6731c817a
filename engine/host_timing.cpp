#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>

void SetTempo(PhaserEngine* engine, double bpm)
{
    // Anything unusable keeps the last accepted tempo.
    if (engine != nullptr && std::isfinite(bpm) && bpm > 0.0)
        engine->tempoBpm = std::clamp(bpm, 30.0, 300.0);
}

void SetTimeSignature(PhaserEngine* engine, int numerator, int denominator)
{
    const bool valid = numerator >= 1 && numerator <= 32 && denominator >= 1 && denominator <= 32 &&
                       (denominator & (denominator - 1)) == 0;
    if (engine != nullptr && valid) {
        engine->timeSigNumerator = numerator;
        engine->timeSigDenominator = denominator;
    }
}
