// The output pass of a chunk: the wet pair shaped and mixed with the dry line,
// samples side by side in the lanes of a vector.
#include "engine/block_chunk.h"
#include "engine/engine_state.h"
#include "engine/output_stage.h"
#include "engine/wide_chains.h"

#include <cfloat>
#include <cstring>

namespace {

// The lane helpers are always inlined into the road that uses them, so no vector
// crosses a call and GCC's notes on the vector ABI do not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

// Four samples side by side, on processors with AVX2.
typedef double SampleQuad __attribute__((vector_size(32)));
typedef float FloatQuad __attribute__((vector_size(16)));

// One sample (V = double), or two or four samples side by side, of a chunk.
template <typename V>
[[gnu::always_inline]] inline V Lanes(const float* p)
{
    if constexpr (sizeof(V) == sizeof(double)) {
        return p[0];
    } else if constexpr (sizeof(V) == sizeof(SignalPair)) {
        return (V)_mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    } else {
        FloatQuad f;
        std::memcpy(&f, p, sizeof f);
        return __builtin_convertvector(f, V);
    }
}

template <typename V>
[[gnu::always_inline]] inline V Lanes(const double* p)
{
    if constexpr (sizeof(V) == sizeof(double)) {
        return p[0];
    } else {
        V v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
}

// Each lane rounded to float as static_cast does.
template <typename V>
[[gnu::always_inline]] inline void StoreLanes(float* p, V v)
{
    if constexpr (sizeof(V) == sizeof(double)) {
        p[0] = static_cast<float>(v);
    } else if constexpr (sizeof(V) == sizeof(SignalPair)) {
        _mm_storel_pi(reinterpret_cast<__m64*>(p), _mm_cvtpd_ps((__m128d)v));
    } else {
        const FloatQuad f = __builtin_convertvector(v, FloatQuad);
        std::memcpy(p, &f, sizeof f);
    }
}

[[gnu::always_inline]] inline double Magnitude(double v)
{
    return std::fabs(v);
}

template <typename V>
[[gnu::always_inline]] inline V Magnitude(V v)
{
    typedef long long Mask __attribute__((vector_size(sizeof(V))));
    return (V)((Mask)v & 0x7fffffffffffffffll);
}

[[gnu::always_inline]] inline double Guard(double v)
{
    return GuardSignal(v);
}

[[gnu::always_inline]] inline SignalPair Guard(SignalPair v)
{
    return GuardSignalPair(v);
}

// GuardSignal in each of four lanes.
[[gnu::always_inline]] inline SampleQuad Guard(SampleQuad v)
{
    const SampleQuad zero = {};
    const SampleQuad limited = v > kSignalLimit ? zero + kSignalLimit : (v < -kSignalLimit ? zero - kSignalLimit : v);
    return Magnitude(v) <= DBL_MAX ? limited : zero;
}

// std::max(peak, v) in each lane: the peak stays unless v is larger.
[[gnu::always_inline]] inline double KeepMax(double peak, double v)
{
    return std::max(peak, v);
}

template <typename V>
[[gnu::always_inline]] inline V KeepMax(V peak, V v)
{
    return v > peak ? v : peak;
}

// The peaks of a chunk's output pass, per lane.
template <typename V>
struct OutputPeaks {
    V wet;
    V duck;
};

// The output stage of the samples from i on, one to each lane of V.
template <typename V>
[[gnu::always_inline]] inline void OutputSamples(const ChunkScratch& s, int i, bool mono, bool hostBypass,
                                                 float* const (&out)[2], OutputPeaks<V>& peaks)
{
    V left = Lanes<V>(s.wet[0] + i);
    V right = Lanes<V>(s.wet[1] + i);
    const V duck = Lanes<V>(s.duck + i);
    peaks.duck = KeepMax(peaks.duck, duck);
    ShapeWet(left, right, Lanes<V>(s.width + i), Lanes<V>(s.pan + i), duck);
    // Shaped wet samples are finite, so the order of the maxima changes nothing.
    peaks.wet = KeepMax(KeepMax(peaks.wet, Magnitude(left)), Magnitude(right));

    V y[2] = {Lanes<V>(s.dry[0] + i), Lanes<V>(s.dry[1] + i)};
    if (!hostBypass) {
        const V mix = Lanes<V>(s.mix + i);
        const V solo = Lanes<V>(s.solo + i);
        const V gain = Lanes<V>(s.outputGain + i);
        const V bypass = Lanes<V>(s.bypass + i);
        y[0] = Guard(MixOutput(y[0], left, mix, solo, gain, bypass));
        y[1] = Guard(MixOutput(y[1], right, mix, solo, gain, bypass));
    }
    if (mono)
        y[0] = (y[0] + y[1]) / 2.0;
    StoreLanes(out[0] + i, y[0]);
    StoreLanes(out[1] + i, y[1]);
}

// The ramp's value at each of n samples, moving it on as AdvanceRamp does; a ramp
// at rest stays so.
void RampValues(SmoothedValue& ramp, int n, double* values)
{
    if (ramp.remaining == 0) {
        std::fill_n(values, n, ramp.current);
        return;
    }
    SmoothedValue r = ramp;  // a local copy: the stores cannot touch it
    for (int i = 0; i < n; ++i) {
        AdvanceRamp(r);
        values[i] = r.current;
    }
    ramp = r;
}

// Four samples at a time on processors with AVX2 (while the wide road is on),
// else two; peaks holds the chunk's peaks so far.
template <typename V>
[[gnu::always_inline]] inline void OutputLoop(const ChunkScratch& s, int n, bool mono, bool hostBypass,
                                              float* const (&out)[2], OutputPeaks<double>& peaks)
{
    OutputPeaks<V> lanes = {V{} + peaks.wet, V{} + peaks.duck};
    int i = 0;
    for (; i + static_cast<int>(sizeof(V) / sizeof(double)) <= n; i += sizeof(V) / sizeof(double))
        OutputSamples(s, i, mono, hostBypass, out, lanes);
    for (size_t k = 0; k < sizeof(V) / sizeof(double); ++k) {
        peaks.wet = std::max(peaks.wet, lanes.wet[k]);
        peaks.duck = std::max(peaks.duck, lanes.duck[k]);
    }
    for (; i < n; ++i)
        OutputSamples(s, i, mono, hostBypass, out, peaks);
}

__attribute__((target("avx2"))) void OutputLoopWide(const ChunkScratch& s, int n, bool mono, bool hostBypass,
                                                    float* const (&out)[2], OutputPeaks<double>& peaks)
{
    OutputLoop<SampleQuad>(s, n, mono, hostBypass, out, peaks);
}

}  // namespace

// Each output sample goes to its channel's output, or to the scratch when the
// host skips that channel, whose level still counts.
void WriteOutput(PhaserEngine& e, float* const* outputs, bool hostBypass, int start, int n,
                 ChunkScratch& s, BlockPeaks& peaks)
{
    const bool mono = e.channels == 1;
    float* const out[2] = {outputs[0] != nullptr ? outputs[0] + start : s.out[0],
                           !mono && outputs[1] != nullptr ? outputs[1] + start : s.out[1]};
    RampValues(e.bypassRamp, n, s.bypass);
    RampValues(e.wetSoloRamp, n, s.solo);
    OutputPeaks<double> chunkPeaks = {peaks.wet, peaks.duck};
    if (WideChainsAvailable())
        OutputLoopWide(s, n, mono, hostBypass, out, chunkPeaks);
    else
        OutputLoop<SignalPair>(s, n, mono, hostBypass, out, chunkPeaks);
    peaks.wet = chunkPeaks.wet;
    peaks.duck = chunkPeaks.duck;
    const float outputPeak = mono ? PeakOf(out[0], n) : std::max(PeakOf(out[0], n), PeakOf(out[1], n));
    peaks.output = std::max<double>(peaks.output, outputPeak);
}
