// Low Cut, High Cut and Tone of the wet path, once per oversampled sample, both
// channels side by side. They never touch the dry reference. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

#include <cfloat>

struct WetFilterCoefs {
    double lowCut;   // one-pole high-pass
    double highCut;  // one-pole low-pass, corner at most 0.45 fs
    double tone;     // one-pole split at the fixed 1 kHz pivot of the tilt
    double tilt;     // Tone in -1..1: negative darker, positive brighter
};

// Two lanes, left and right: each lane does exactly the scalar arithmetic.
typedef double WetPair __attribute__((vector_size(16)));
typedef long long WetMask __attribute__((vector_size(16)));

// FlushTiny per lane: 0 for non-finite values and magnitudes at most 1e-25.
inline WetPair FlushTinyPair(WetPair v)
{
    const WetPair magnitude = v < 0.0 ? -v : v;
    const WetMask keep = (magnitude > kFlushThreshold) & (magnitude <= DBL_MAX);
    return keep ? v : WetPair{0.0, 0.0};
}

// GuardSignal per lane: 0 for non-finite values, the value clamped to +-64 otherwise.
inline WetPair GuardSignalPair(WetPair v)
{
    const WetPair magnitude = v < 0.0 ? -v : v;
    const WetPair limited = v > kSignalLimit ? WetPair{kSignalLimit, kSignalLimit}
                                             : (v < -kSignalLimit ? WetPair{-kSignalLimit, -kSignalLimit} : v);
    return magnitude <= DBL_MAX ? limited : WetPair{0.0, 0.0};
}

// Memories per lane: lowCut, highCut, tone.
struct WetFilterState {
    WetPair lowCut;
    WetPair highCut;
    WetPair tone;
};

inline WetPair WetFilterStep(WetPair m, const WetFilterCoefs& c, WetFilterState& s)
{
    const WetPair lc = FlushTinyPair((1.0 - c.lowCut) * m + c.lowCut * s.lowCut);
    s.lowCut = lc;
    const WetPair h = FlushTinyPair((m - lc) * (1.0 - c.highCut) + c.highCut * s.highCut);
    s.highCut = h;
    const WetPair t = FlushTinyPair((1.0 - c.tone) * h + c.tone * s.tone);
    s.tone = t;
    const WetPair y = c.tilt >= 0.0 ? (h - t) * c.tilt + (1.0 - c.tilt) * h : (c.tilt + 1.0) * h - t * c.tilt;
    return GuardSignalPair(y);
}
