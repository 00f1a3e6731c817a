// Low Cut, High Cut and Tone of the wet path, once per oversampled sample, both
// channels side by side. They never touch the dry reference. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

#include <cstdint>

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
    int32_t exactRuns;  // runs left on the step-by-step path after a memory was flushed
};

inline WetPair WetFilterTilt(WetPair h, WetPair t, double tilt)
{
    const WetPair y = tilt >= 0.0 ? (h - t) * tilt + (1.0 - tilt) * h : (tilt + 1.0) * h - t * tilt;
    return GuardSignalPair(y);
}

inline WetPair WetFilterStep(WetPair m, const WetFilterCoefs& c, WetFilterState& s)
{
    const WetPair lc = FlushTinyPair((1.0 - c.lowCut) * m + c.lowCut * s.lowCut);
    s.lowCut = lc;
    const WetPair h = FlushTinyPair((m - lc) * (1.0 - c.highCut) + c.highCut * s.highCut);
    s.highCut = h;
    const WetPair t = FlushTinyPair((1.0 - c.tone) * h + c.tone * s.tone);
    s.tone = t;
    return WetFilterTilt(h, t, c.tilt);
}

// The bits FlushTinyPair would clear: none when the flush hands v back unchanged.
inline SignalMask FlushedBits(WetPair v)
{
    return (SignalMask)v ^ (SignalMask)FlushTinyPair(v);
}

// n samples with one set of coefficients, the same numbers as n calls of
// WetFilterStep. The memories' flush sits on each filter's loop and makes it slow,
// yet it hardly ever changes a value: the run first goes without it, checking
// that it would have been a no-op on every memory, and otherwise is repeated step
// by step (and the next runs go that way while signals sit in the flush range).
inline void WetFilterRun(const WetPair* m, WetPair* y, int n, const WetFilterCoefs& c, WetFilterState& s)
{
    if (s.exactRuns > 0) {
        --s.exactRuns;
    } else {
        WetPair lc = s.lowCut;
        WetPair h = s.highCut;
        WetPair t = s.tone;
        SignalMask flushed = {0, 0};
        for (int k = 0; k < n; ++k) {
            lc = (1.0 - c.lowCut) * m[k] + c.lowCut * lc;
            h = (m[k] - lc) * (1.0 - c.highCut) + c.highCut * h;
            t = (1.0 - c.tone) * h + c.tone * t;
            flushed |= FlushedBits(lc) | FlushedBits(h) | FlushedBits(t);
            y[k] = WetFilterTilt(h, t, c.tilt);
        }
        if ((flushed[0] | flushed[1]) == 0) {
            s.lowCut = lc;
            s.highCut = h;
            s.tone = t;
            return;
        }
        s.exactRuns = 32;
    }
    for (int k = 0; k < n; ++k)
        y[k] = WetFilterStep(m[k], c, s);
}
