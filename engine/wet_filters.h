// Low Cut, High Cut and Tone of the wet path, once per oversampled sample, both
// channels side by side. They never touch the dry reference. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

struct WetFilterCoefs {
    double lowCut;   // one-pole high-pass
    double highCut;  // one-pole low-pass, corner at most 0.45 fs
    double tone;     // one-pole split at the fixed 1 kHz pivot of the tilt
    double tilt;     // Tone in -1..1: negative darker, positive brighter
};

// Left and right in the two lanes of a SignalPair.
using WetPair = SignalPair;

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
