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
    return (SignalMask)(MagnitudePair(v) <= kFlushThreshold) & (SignalMask)v;
}

// Whether both lanes are finite.
inline bool FinitePair(WetPair v)
{
    return BothLanes(MagnitudePair(v) <= DBL_MAX);
}

// N samples step by step.
template <int N>
void WetFilterSteps(const WetPair (&m)[N], WetPair (&y)[N], const WetFilterCoefs& c, WetFilterState& s)
{
    const WetFilterCoefs coefs = c;  // kept in registers: the state's stores cannot touch it
    for (int k = 0; k < N; ++k)
        y[k] = WetFilterStep(m[k], coefs, s);
}

// N samples with one set of coefficients, the same numbers as N calls of
// WetFilterStep. The memories' flush sits on each filter's loop and makes it slow,
// yet it hardly ever changes a value: the run first goes without it, checking
// that it would have been a no-op on every memory, and otherwise is repeated step
// by step (and the next runs go that way while signals sit in the flush range).
// A memory that once turns non-finite stays so through a one-pole, so for that
// the memories at the end of the run tell. The smallest magnitude shows whether
// any memory came near the flush range; only then (in silence: all +0) are they
// looked at one by one.
template <int N>
inline void WetFilterRun(const WetPair (&m)[N], WetPair (&y)[N], const WetFilterCoefs& c, WetFilterState& s)
{
    if (s.exactRuns > 0) {
        --s.exactRuns;
        WetFilterSteps(m, y, c, s);
        return;
    }
    const double lowCut = c.lowCut;
    const double highCut = c.highCut;
    const double tone = c.tone;
    WetPair lc[N];
    WetPair h[N];
    WetPair t[N];
    WetPair lcLast = s.lowCut;
    WetPair hLast = s.highCut;
    WetPair tLast = s.tone;
    __m128d smallest = _mm_set1_pd(DBL_MAX);
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k) {
        lcLast = lc[k] = (1.0 - lowCut) * m[k] + lowCut * lcLast;
        hLast = h[k] = (m[k] - lcLast) * (1.0 - highCut) + highCut * hLast;
        tLast = t[k] = (1.0 - tone) * hLast + tone * tLast;
        // NaN lanes may slip past min; the finite test at the end catches them.
        smallest = _mm_min_pd(smallest, _mm_min_pd(_mm_min_pd((__m128d)MagnitudePair(lcLast),
                                                              (__m128d)MagnitudePair(hLast)),
                                                   (__m128d)MagnitudePair(tLast)));
    }
    bool unflushed = FinitePair(lcLast) && FinitePair(hLast) && FinitePair(tLast);
    if (unflushed && !BothLanes((SignalPair)smallest > kFlushThreshold)) {
        // Silence first: every memory +0, all bits clear.
        SignalMask bits = {0, 0};
        for (int k = 0; k < N; ++k)
            bits |= (SignalMask)lc[k] | (SignalMask)h[k] | (SignalMask)t[k];
        if ((bits[0] | bits[1]) != 0) {
            SignalMask tiny = {0, 0};
            for (int k = 0; k < N; ++k)
                tiny |= TinyBits(lc[k]) | TinyBits(h[k]) | TinyBits(t[k]);
            unflushed = (tiny[0] | tiny[1]) == 0;
        }
    }
    if (!unflushed) {
        s.exactRuns = 32;
        WetFilterSteps(m, y, c, s);
        return;
    }
    s.lowCut = lcLast;
    s.highCut = hLast;
    s.tone = tLast;
    const double tilt = c.tilt;
#pragma GCC unroll 8
    for (int k = 0; k < N; ++k)
        y[k] = WetFilterTilt(h[k], t[k], tilt);
}
