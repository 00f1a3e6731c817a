// Low Cut, High Cut and Tone of the wet path, once per oversampled sample, both
// channels side by side. They never touch the dry reference. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

#include <cfloat>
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

// Bits of the lanes FlushTinyPair clears for being tiny: nonzero unless each lane is
// either outside the flush range or +0, which the flush keeps as it is.
inline SignalMask TinyBits(WetPair v)
{
    const SignalPair magnitude = (SignalPair)((SignalMask)v & 0x7fffffffffffffffll);
    return (SignalMask)(magnitude <= kFlushThreshold) & (SignalMask)v;
}

// Whether both lanes are finite.
inline bool FinitePair(WetPair v)
{
    const SignalMask finite = (SignalPair)((SignalMask)v & 0x7fffffffffffffffll) <= DBL_MAX;
    return (finite[0] & finite[1]) != 0;
}

// n samples with one set of coefficients, the same numbers as n calls of
// WetFilterStep. The memories' flush sits on each filter's loop and makes it slow,
// yet it hardly ever changes a value: the run first goes without it, checking
// that it would have been a no-op on every memory, and otherwise is repeated step
// by step (and the next runs go that way while signals sit in the flush range).
// A memory that once turns non-finite stays so through a one-pole, so for that
// the memories at the end of the run tell; tiny values are caught as they come.
inline void WetFilterRun(const WetPair* m, WetPair* y, int n, const WetFilterCoefs& c, WetFilterState& s)
{
    if (s.exactRuns > 0) {
        --s.exactRuns;
    } else {
        WetPair lc = s.lowCut;
        WetPair h = s.highCut;
        WetPair t = s.tone;
        SignalMask tiny = {0, 0};
        for (int k = 0; k < n; ++k) {
            lc = (1.0 - c.lowCut) * m[k] + c.lowCut * lc;
            h = (m[k] - lc) * (1.0 - c.highCut) + c.highCut * h;
            t = (1.0 - c.tone) * h + c.tone * t;
            tiny |= TinyBits(lc) | TinyBits(h) | TinyBits(t);
            y[k] = WetFilterTilt(h, t, c.tilt);
        }
        if ((tiny[0] | tiny[1]) == 0 && FinitePair(lc) && FinitePair(h) && FinitePair(t)) {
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
