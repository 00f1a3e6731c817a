/*
 * Validates the host's tempo and time signature before storing them. A rejected value leaves the
 * previous setting in place.
 */
#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>

double AcceptTempo(double bpm, double last)
{
    // A tempo that is non-finite or not positive keeps the last one; for example, 500 bpm clamps
    // to 300.
    return std::isfinite(bpm) && bpm > 0.0 ? std::clamp(bpm, 30.0, 300.0) : last;
}

bool IsUsableTimeSignature(int numerator, int denominator)
{
    // denominator & (denominator - 1) is zero only for powers of two, so 4 and 8 pass while 6
    // fails.
    return numerator >= 1 && numerator <= 32 && denominator >= 1 && denominator <= 32 &&
           (denominator & (denominator - 1)) == 0;
}

void SetTempo(PhaserEngine* engine, double bpm)
{
    if (engine != nullptr)
        engine->tempoBpm = AcceptTempo(bpm, engine->tempoBpm);
}

void SetTimeSignature(PhaserEngine* engine, int numerator, int denominator)
{
    if (engine != nullptr && IsUsableTimeSignature(numerator, denominator)) {
        engine->timeSigNumerator = numerator;
        engine->timeSigDenominator = denominator;
    }
}
