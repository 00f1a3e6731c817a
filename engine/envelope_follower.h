// The input-level followers: the envelope that offsets the sweep and the duck level
// that attenuates the wet path, plus the sweep offset they give. Pure functions of
// their arguments; called once per input sample on the audio thread.
#pragma once

#include <algorithm>

#include "engine/signal_guards.h"

// What the duck level follows: level / threshold, limited to 0..1.
inline double DuckTarget(double level, double thresholdLinear)
{
    return std::clamp(level / thresholdLinear, 0.0, 1.0);
}

// One step of both followers side by side: lane 0 the envelope towards level (the
// larger absolute input of the two channels), lane 1 the duck level towards
// DuckTarget. Each is a one-pole with its own speed each way, attackCoefs while
// rising and releaseCoefs while falling. Non-finite and tiny results become 0 so
// the followers never decay into denormals.
inline SignalPair StepLevelFollowers(SignalPair state, double level, double thresholdLinear,
                                     SignalPair attackCoefs, SignalPair releaseCoefs)
{
    const SignalPair target{level, DuckTarget(level, thresholdLinear)};
    const SignalPair coef = state < target ? attackCoefs : releaseCoefs;
    return FlushTinyPair((state - target) * coef + target);
}

// Octave fraction (before Sweep Range) the envelope adds to the sweep: 1 at the
// threshold and above for Envelope Amount 100 %, negative amounts move it down.
double EnvelopeDrive(double envelope, double thresholdLinear, double amountPercent);

// The sweep offset with Modulation Hold: the live drive fades out and the offset
// frozen at the hold edge fades in as hold goes 0 -> 1.
double EnvelopeOffset(double envelope, double thresholdLinear, double amountPercent, double hold,
                      double heldOffset);

// The offset frozen when Modulation Hold switches on, from the raw (unsmoothed)
// Envelope Amount and Envelope Threshold (dBFS).
double HeldEnvelopeOffset(double envelope, float amountPercent, float thresholdDb);
