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
    int32_t exactChunks;  // chunks left on the step-by-step road after a memory was flushed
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

// A chunk of up to N input samples of K sub-samples each on its way through the
// filters. The memories' flush sits on each filter's loop and makes it slow, yet
// it hardly ever changes a value: so each sample is run without it as the
// networks hand it over (RunWetSample), keeping every memory, and the chunk's end
// (FinishWetChunk) checks that the flush would have been a no-op on all of them
// before the tilt and the output guard, now free of the loop, run over the whole
// chunk. Otherwise the chunk is repeated step by step from its start, and so is
// the next one. A memory that once turns non-finite stays so through a one-pole,
// so for that the memories at the end tell.
template <int K, int N>
struct WetFilterChunk {
    double mixed[N][2][K];  // the networks' output: [sample][channel][sub-sample]
    WetFilterCoefs coefs[N];
    alignas(32) WetPair lowCut[N * K];  // each memory after each sub-sample, in order
    alignas(32) WetPair highCut[N * K];
    alignas(32) WetPair tone[N * K];
    WetFilterState start;  // the memories before the chunk
};

template <int K, int N>
void BeginWetChunk(WetFilterChunk<K, N>& chunk, const WetFilterState& s)
{
    chunk.start = s;
}

// Sample i of the chunk, whose mixed input is in place, with its coefficients.
template <int K, int N>
[[gnu::always_inline]] inline void RunWetSample(WetFilterChunk<K, N>& chunk, int i, const WetFilterCoefs& c,
                                                WetFilterState& s)
{
    chunk.coefs[i] = c;
    if (s.exactChunks > 0)
        return;
    const WetPair lowCut = {c.lowCut, c.lowCut};
    const WetPair highCut = {c.highCut, c.highCut};
    const WetPair tone = {c.tone, c.tone};
    const WetPair lowCutIn = 1.0 - lowCut;
    const WetPair highCutIn = 1.0 - highCut;
    const WetPair toneIn = 1.0 - tone;
    WetPair lc = s.lowCut;
    WetPair h = s.highCut;
    WetPair t = s.tone;
    const double (&m)[2][K] = chunk.mixed[i];
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        const WetPair x = {m[0][k], m[1][k]};
        lc = lowCutIn * x + lowCut * lc;
        h = (x - lc) * highCutIn + highCut * h;
        t = toneIn * h + tone * t;
        chunk.lowCut[K * i + k] = lc;
        chunk.highCut[K * i + k] = h;
        chunk.tone[K * i + k] = t;
    }
    s.lowCut = lc;
    s.highCut = h;
    s.tone = t;
}

// Whether every memory of the given samples (four sub-samples each) passes
// FlushTinyPair as it is, each lane outside the flush range or +0; if so, left and
// right get each sub-sample's tilt (its sample's), output guard and float
// conversion. Non-finite memories are the caller's to find. On processors with
// AVX2 (while the wide road is on) four lanes go at a time.
bool FinishUnflushedWetRun(const WetPair* lowCut, const WetPair* highCut, const WetPair* tone,
                           const WetFilterCoefs* coefs, int samples, float* left, float* right);

namespace wet_filters_detail {

// The chunk step by step from the state s, with the flush.
template <int K, int N>
void ExactSteps(const WetFilterChunk<K, N>& chunk, int n, WetFilterState& s, float* left, float* right)
{
    for (int i = 0; i < n; ++i) {
        const WetFilterCoefs c = chunk.coefs[i];  // kept in registers: the state's stores cannot touch it
        for (int k = 0; k < K; ++k) {
            const WetPair y = WetFilterStep(WetPair{chunk.mixed[i][0][k], chunk.mixed[i][1][k]}, c, s);
            left[K * i + k] = static_cast<float>(y[0]);
            right[K * i + k] = static_cast<float>(y[1]);
        }
    }
}

inline bool FinitePair(WetPair v)
{
    return BothLanes(MagnitudePair(v) <= DBL_MAX);
}

}  // namespace wet_filters_detail

// After the chunk's n samples have been run: the filtered sub-samples of each
// channel as floats, K * n to left and right.
template <int K, int N>
void FinishWetChunk(WetFilterChunk<K, N>& chunk, int n, WetFilterState& s, float* left, float* right)
{
    using namespace wet_filters_detail;
    if (s.exactChunks > 0) {
        --s.exactChunks;
        ExactSteps(chunk, n, s, left, right);
        return;
    }
    static_assert(K == 4, "the finish runs four sub-samples per sample");
    if (FinitePair(s.lowCut) && FinitePair(s.highCut) && FinitePair(s.tone) &&
        FinishUnflushedWetRun(chunk.lowCut, chunk.highCut, chunk.tone, chunk.coefs, n, left, right))
        return;
    s = chunk.start;
    s.exactChunks = 1;
    ExactSteps(chunk, n, s, left, right);
}
