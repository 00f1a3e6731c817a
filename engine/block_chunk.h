// A block runs in chunks of up to kChunk frames, each in three passes: input and
// dry line, then control and networks, then output. This is what the passes hand
// on to each other and the block's peaks they gather. Audio thread only.
#pragma once

#include "engine/phaser_core.h"
#include "engine/wet_filters.h"

#include <algorithm>
#include <cmath>
#include <xmmintrin.h>

struct PhaserEngine;

inline constexpr int kChunk = 64;  // frames per pass; the scratch below stays on the stack

struct BlockPeaks {
    double input = 0.0;
    double wet = 0.0;
    double output = 0.0;
    double duck = 0.0;
};

struct ChunkScratch {
    float x[2][kChunk];
    float dry[2][kChunk];
    float level[kChunk];
    float sub[2][kSubSamples * kChunk];
    WetFilterChunk<kSubSamples, kChunk> wetChunk;
    float wetSub[2][kSubSamples * kChunk];
    float wet[2][kChunk];
    float out[2][kChunk];  // where a skipped output channel goes
    // What the output pass needs from the control state of each sample.
    double width[kChunk];
    double pan[kChunk];
    double duck[kChunk];
    double mix[kChunk];
    double outputGain[kChunk];
    double bypass[kChunk];  // the switch ramps at each sample
    double solo[kChunk];
};

// Whole groups of four in a chunk of n; the rest go one at a time.
inline int Quads(int n)
{
    return n & ~3;
}

inline __m128 Magnitudes(__m128 x)
{
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
}

// The largest magnitude of n samples: magnitudes are never NaN here, so the order
// of the maxima changes nothing.
inline float PeakOf(const float* x, int n)
{
    __m128 peak = _mm_setzero_ps();
    for (int i = 0; i < Quads(n); i += 4)
        peak = _mm_max_ps(peak, Magnitudes(_mm_loadu_ps(x + i)));
    peak = _mm_max_ps(peak, _mm_movehl_ps(peak, peak));
    peak = _mm_max_ss(peak, _mm_shuffle_ps(peak, peak, 1));
    float result = _mm_cvtss_f32(peak);
    for (int i = Quads(n); i < n; ++i)
        result = std::max(result, std::fabs(x[i]));
    return result;
}

// The input pass of the n frames from start: clamped input (a mono engine reads its
// one input on both sides, a missing one is silence), the dry line and each frame's
// level.
void ReadInput(PhaserEngine& e, const float* const* inputs, int start, int n, ChunkScratch& s,
               BlockPeaks& peaks);

// The output pass: width, pan, ducking, the switch ramps and the mix into the
// host's outputs from start on.
void WriteOutput(PhaserEngine& e, float* const* outputs, bool hostBypass, int start, int n, ChunkScratch& s,
                 BlockPeaks& peaks);
