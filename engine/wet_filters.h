// Low Cut, High Cut and Tone of the wet path, once per oversampled sample and
// channel. They never touch the dry reference. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

struct WetFilterCoefs {
    double lowCut;   // one-pole high-pass
    double highCut;  // one-pole low-pass, corner at most 0.45 fs
    double tone;     // one-pole split at the fixed 1 kHz pivot of the tilt
    double tilt;     // Tone in -1..1: negative darker, positive brighter
};

// The filter memories of one channel, in the engine's lowCut/highCut/tone arrays.
struct WetFilterMemories {
    double& lowCut;
    double& highCut;
    double& tone;
};

inline double WetFilterStep(double m, const WetFilterCoefs& c, WetFilterMemories s)
{
    const double lc = FlushTiny((1.0 - c.lowCut) * m + c.lowCut * s.lowCut);
    s.lowCut = lc;
    const double h = FlushTiny((m - lc) * (1.0 - c.highCut) + c.highCut * s.highCut);
    s.highCut = h;
    const double t = FlushTiny((1.0 - c.tone) * h + c.tone * s.tone);
    s.tone = t;
    const double y = c.tilt >= 0.0 ? (h - t) * c.tilt + (1.0 - c.tilt) * h
                                   : (c.tilt + 1.0) * h - t * c.tilt;
    return GuardSignal(y);
}
