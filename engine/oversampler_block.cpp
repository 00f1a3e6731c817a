// The half-band filters in polyphase form, vectorised across time: each output still
// sums its products in table order in single precision, one output per lane, so
// the results match the sample-by-sample filters exactly. Products with the zeros
// stuffed in by the interpolators are left out; they cannot change a sum that starts
// at +0 (such a sum is never -0, and adding a signed zero to it leaves it alone).
#include "engine/oversampler.h"

#include <cstring>

namespace {

constexpr int kChunk = 64;  // input samples per pass; scratch stays on the stack
// Below this many samples the set-up of a pass costs more than it saves.
constexpr int kSmallestPass = 8;

// Four lanes of single precision; the compiler maps it onto SSE registers.
typedef float Lanes4 __attribute__((vector_size(16)));
constexpr int kVectors = 8;              // independent sums in flight, enough to hide
constexpr int kLanes = 4 * kVectors;     // the latency of each addition

// One product term of a polyphase sum: tap times a stream read at a lag.
struct Term {
    float tap;
    const float* source; // points at the stream value for output 0
};

// out[m] = (((0 + t0) + t1) + ...) for m < count, count a multiple of kLanes.
void SumTerms(const Term* terms, int termCount, int count, float* out)
{
    for (int m0 = 0; m0 < count; m0 += kLanes) {
        Lanes4 acc[kVectors] = {};
        for (int t = 0; t < termCount; ++t) {
            const float c = terms[t].tap;
            const Lanes4 tap = {c, c, c, c};
            const float* s = terms[t].source + m0;
#pragma GCC unroll 8
            for (int v = 0; v < kVectors; ++v) {
                Lanes4 x;
                std::memcpy(&x, s + 4 * v, sizeof x);
                acc[v] = acc[v] + tap * x;
            }
        }
#pragma GCC unroll 8
        for (int v = 0; v < kVectors; ++v)
            std::memcpy(out + m0 + 4 * v, &acc[v], sizeof acc[v]);
    }
}

int RoundUpToLanes(int n)
{
    return (n + kLanes - 1) / kLanes * kLanes;
}

// A stream with its history in front: data[kHistory + i] is the value at block
// position i, data[kHistory - r] the value r steps before the block. The tail past
// the block is zeroed so padded lanes read defined values.
template <int kHistory>
struct Stream {
    float data[kHistory + kChunk + kLanes];
    float* at() { return data + kHistory; }
    void ClearTail(int frames)
    {
        for (int i = kHistory + frames; i < kHistory + kChunk + kLanes; ++i)
            data[i] = 0.0f;
    }
};

float Ring(const HalfbandFir& ring, std::uint64_t position)
{
    return ring.history[position & kHalfbandRingMask];
}

// 2x stage of the interpolator: x at even ring positions, stuffed zeros at odd ones.
// u0 uses the even taps (all but the centre), u1 only the centre tap.
void Upsample119(HalfbandFir& ring, const float* x, int frames, float* u0, float* u1)
{
    constexpr int kHistory = 59;
    Stream<kHistory> xs;
    for (int r = 1; r <= kHistory; ++r)
        xs.at()[-r] = Ring(ring, ring.index - 2 * static_cast<std::uint64_t>(r));
    for (int i = 0; i < frames; ++i) {
        xs.at()[i] = FlushFilterMemory(x[i]);
        ring.history[ring.index & kHalfbandRingMask] = xs.at()[i];
        ring.history[(ring.index + 1) & kHalfbandRingMask] = 0.0f;
        ring.index += 2;
    }
    xs.ClearTail(frames);

    Term terms[60];
    for (int j = 0; j < 60; ++j)
        terms[j] = {kHalfbandTaps119[2 * j], xs.at() - j};
    SumTerms(terms, 60, RoundUpToLanes(frames), u0);
    for (int i = 0; i < frames; ++i)
        u1[i] = 0.0f + kHalfbandTaps119[59] * xs.at()[i - 29];
}

// 4x stage: a = 2 u0 at ring positions 4n, 2 u1 at 4n + 2, stuffed zeros between.
void Upsample51(HalfbandFir& ring, const float* u0, const float* u1, int frames, float* sub)
{
    constexpr int kHistory = 13;
    Stream<kHistory> even; // 2 u0
    Stream<kHistory> odd;  // 2 u1
    for (int r = 1; r <= kHistory; ++r) {
        even.at()[-r] = Ring(ring, ring.index - 4 * static_cast<std::uint64_t>(r));
        odd.at()[-r] = Ring(ring, ring.index - 4 * static_cast<std::uint64_t>(r) + 2);
    }
    for (int i = 0; i < frames; ++i) {
        even.at()[i] = FlushFilterMemory(2.0f * u0[i]);
        odd.at()[i] = FlushFilterMemory(2.0f * u1[i]);
        const std::uint64_t p = ring.index;
        ring.history[p & kHalfbandRingMask] = even.at()[i];
        ring.history[(p + 1) & kHalfbandRingMask] = 0.0f;
        ring.history[(p + 2) & kHalfbandRingMask] = odd.at()[i];
        ring.history[(p + 3) & kHalfbandRingMask] = 0.0f;
        ring.index = p + 4;
    }
    even.ClearTail(frames);
    odd.ClearTail(frames);

    // Tap 2j reaches back j steps at 2x: an even step lands on the same phase.
    Term termsS0[26];
    Term termsS2[26];
    for (int j = 0; j < 26; ++j) {
        const float tap = kHalfbandTaps51[2 * j];
        termsS0[j] = {tap, j % 2 == 0 ? even.at() - j / 2 : odd.at() - (j + 1) / 2};
        termsS2[j] = {tap, j % 2 == 0 ? odd.at() - j / 2 : even.at() - (j - 1) / 2};
    }
    float s0[kChunk + kLanes];
    float s2[kChunk + kLanes];
    SumTerms(termsS0, 26, RoundUpToLanes(frames), s0);
    SumTerms(termsS2, 26, RoundUpToLanes(frames), s2);
    const float centre = kHalfbandTaps51[25];
    for (int i = 0; i < frames; ++i) {
        sub[4 * i + 0] = 2.0f * s0[i];
        sub[4 * i + 1] = 2.0f * (0.0f + centre * even.at()[i - 6]);
        sub[4 * i + 2] = 2.0f * s2[i];
        sub[4 * i + 3] = 2.0f * (0.0f + centre * odd.at()[i - 6]);
    }
}

// 4x -> 2x: only the outputs at w0 and w2 of each sample are needed (d0 and d2).
void Downsample35(HalfbandFir& ring, const float* wet, int frames, float* d0, float* d2)
{
    constexpr int kHistory = 9;
    Stream<kHistory> phase[4]; // phase[k] holds w_k of each sample
    for (int k = 0; k < 4; ++k)
        for (int r = 1; r <= kHistory; ++r)
            phase[k].at()[-r] = Ring(ring, ring.index - 4 * static_cast<std::uint64_t>(r) + k);
    for (int i = 0; i < frames; ++i) {
        for (int k = 0; k < 4; ++k) {
            phase[k].at()[i] = FlushFilterMemory(wet[4 * i + k]);
            ring.history[(ring.index + k) & kHalfbandRingMask] = phase[k].at()[i];
        }
        ring.index += 4;
    }
    for (Stream<kHistory>& s : phase)
        s.ClearTail(frames);

    // Tap k reaches back k sub-samples: from w0 that is phase (-k mod 4), from w2
    // phase (2 - k mod 4), each a whole number of samples back.
    Term termsD0[19];
    Term termsD2[19];
    int t = 0;
    for (int k = 0; k < 35; ++k) {
        if (k % 2 == 0 || k == 17) {
            const int back0 = (k + 3) / 4;      // samples back from w0
            const int phase0 = 4 * back0 - k;   // 0..3
            const int back2 = (k + 1) / 4;      // samples back from w2
            const int phase2 = 4 * back2 + 2 - k;
            termsD0[t] = {kHalfbandTaps35[k], phase[phase0].at() - back0};
            termsD2[t] = {kHalfbandTaps35[k], phase[phase2].at() - back2};
            ++t;
        }
    }
    SumTerms(termsD0, 19, RoundUpToLanes(frames), d0);
    SumTerms(termsD2, 19, RoundUpToLanes(frames), d2);
}

// 2x -> 1x: d0 at even ring positions, d2 at odd ones; only the output at d0 is needed.
void Downsample79(HalfbandFir& ring, const float* d0, const float* d2, int frames, float* e)
{
    constexpr int kHistory = 39;
    Stream<kHistory> even;
    Stream<kHistory> odd;
    for (int r = 1; r <= kHistory; ++r) {
        even.at()[-r] = Ring(ring, ring.index - 2 * static_cast<std::uint64_t>(r));
        odd.at()[-r] = Ring(ring, ring.index - 2 * static_cast<std::uint64_t>(r) + 1);
    }
    for (int i = 0; i < frames; ++i) {
        even.at()[i] = FlushFilterMemory(d0[i]);
        odd.at()[i] = FlushFilterMemory(d2[i]);
        ring.history[ring.index & kHalfbandRingMask] = even.at()[i];
        ring.history[(ring.index + 1) & kHalfbandRingMask] = odd.at()[i];
        ring.index += 2;
    }
    even.ClearTail(frames);
    odd.ClearTail(frames);

    Term terms[41];
    int t = 0;
    for (int k = 0; k < 79; ++k) {
        if (k % 2 == 0)
            terms[t++] = {kHalfbandTaps79[k], even.at() - k / 2};
        else if (k == 39)
            terms[t++] = {kHalfbandTaps79[k], odd.at() - 20};
    }
    SumTerms(terms, 41, RoundUpToLanes(frames), e);
}

} // namespace

void UpsampleBlock(HalfbandFir& upFir119, HalfbandFir& upFir51, const float* x, int frames, float* sub)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        if (n < kSmallestPass) {
            for (int i = done; i < frames; ++i)
                UpsampleFourTimes(upFir119, upFir51, x[i], sub + 4 * i);
            return;
        }
        float u0[kChunk + kLanes];
        float u1[kChunk];
        Upsample119(upFir119, x + done, n, u0, u1);
        Upsample51(upFir51, u0, u1, n, sub + 4 * done);
    }
}

void DownsampleBlock(HalfbandFir& downFir35, HalfbandFir& downFir79, float allpassState[2], const float* wet,
                     int frames, float* out)
{
    for (int done = 0; done < frames; done += kChunk) {
        const int n = frames - done < kChunk ? frames - done : kChunk;
        if (n < kSmallestPass) {
            for (int i = done; i < frames; ++i)
                out[i] = DownsampleFourTimes(downFir35, downFir79, allpassState, wet + 4 * i);
            return;
        }
        float d0[kChunk + kLanes];
        float d2[kChunk + kLanes];
        float e[kChunk + kLanes];
        Downsample35(downFir35, wet + 4 * done, n, d0, d2);
        Downsample79(downFir79, d0, d2, n, e);
        float previousIn = allpassState[0];
        float previousOut = allpassState[1];
        for (int i = 0; i < n; ++i) {
            const float y = previousIn - 0.2f * e[i] + 0.2f * previousOut;
            previousIn = FlushFilterMemory(e[i]);
            previousOut = FlushFilterMemory(y);
            out[done + i] = y;
        }
        allpassState[0] = previousIn;
        allpassState[1] = previousOut;
    }
}
