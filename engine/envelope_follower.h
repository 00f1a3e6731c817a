// The input-level followers: the envelope that offsets the sweep and the duck level
// that attenuates the wet path, plus the sweep offset they give. Pure functions of
// their arguments; called once per input sample on the audio thread.
#pragma once

#include <algorithm>

#include "engine/signal_guards.h"

// One step of a one-pole towards target, with its own speed each way.
inline double FollowOnePole(double state, double target, double attackCoef, double releaseCoef)
{
    const double coef = state < target ? attackCoef : releaseCoef;
    return FlushTiny((state - target) * coef + target);
}

// One step of the envelope towards level (the larger absolute input of the two
// channels): attackCoef while rising, releaseCoef while falling. Non-finite and
// tiny results become 0 so the follower never decays into denormals.
inline double StepEnvelopeFollower(double envelope, double level, double attackCoef, double releaseCoef)
{
    return FollowOnePole(envelope, level, attackCoef, releaseCoef);
}

// What the duck level follows: level / threshold, limited to 0..1.
inline double DuckTarget(double level, double thresholdLinear)
{
    return std::clamp(level / thresholdLinear, 0.0, 1.0);
}

// One step of the duck level towards DuckTarget.
inline double StepDuckFollower(double duckLevel, double level, double thresholdLinear, double attackCoef,
                               double releaseCoef)
{
    return FollowOnePole(duckLevel, DuckTarget(level, thresholdLinear), attackCoef, releaseCoef);
}

// Both followers in one step, side by side: lane 0 the envelope, lane 1 the duck
// level, each lane with the arithmetic of its own step above.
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
