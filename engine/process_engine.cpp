// The block runs in chunks, each in three passes that keep the per-sample order of
// work exactly: the input and dry pass, then the control and network pass between
// the block-wise up- and down-sampling, then the output pass. Only the wet path's
// filters move between passes, and they depend on nothing the other passes change.
#include "engine/clamp_sample.h"
#include "engine/engine_state.h"
#include "engine/output_stage.h"
#include "engine/oversampler.h"
#include "engine/wet_filters.h"
#include "engine/wide_chains.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

constexpr int kChunk = 64;  // frames per pass; the scratch below stays on the stack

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

// About 60 snapshots a second for the editor's display.
int32_t SweepPeriod(double fs)
{
    return std::max(1, static_cast<int32_t>(fs / 60.0));
}

float InputSample(const float* const* inputs, int channel, int i)
{
    return (inputs != nullptr && inputs[channel] != nullptr) ? ClampSample(inputs[channel][i]) : 0.0f;
}

void PassThrough(const float* const* inputs, float* const* outputs, int channels, int frames,
                 BlockPeaks& peaks)
{
    for (int i = 0; i < frames; ++i) {
        float level = 0.0f;
        for (int j = 0; j < channels; ++j) {
            const float x = InputSample(inputs, j, i);
            level = std::max(level, std::fabs(x));
            if (outputs[j] != nullptr)
                outputs[j][i] = x;
        }
        peaks.input = std::max<double>(peaks.input, level);
    }
}

const float* InputChannel(const float* const* inputs, int channel)
{
    return inputs != nullptr ? inputs[channel] : nullptr;
}

// Whole groups of four in a chunk of n; the rest go one at a time.
int Quads(int n)
{
    return n & ~3;
}

__m128 Magnitudes(__m128 x)
{
    return _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
}

// The largest magnitude of n samples: magnitudes are never NaN here, so the order
// of the maxima changes nothing.
float PeakOf(const float* x, int n)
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

// The dry line over a chunk: what DelayDry gives sample by sample, copied in the
// runs between the line's wrap-arounds. The runs are short: kept as vector moves
// rather than turned into library copies, whose calls cost more than the moves.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void DelayDryChunk(EngineChannel& c, const float* x, int n, float* dry)
{
    int index = static_cast<int>(c.dryIndex);
    for (int i = 0; i < n;) {
        const int run = std::min(n - i, kLatencySamples - index);
        float* line = c.dryDelay + index;
        for (int k = 0; k < Quads(run); k += 4) {
            _mm_storeu_ps(dry + i + k, _mm_loadu_ps(line + k));
            _mm_storeu_ps(line + k, _mm_loadu_ps(x + i + k));
        }
        for (int k = Quads(run); k < run; ++k) {
            dry[i + k] = line[k];
            line[k] = x[i + k];
        }
        i += run;
        index = index + run == kLatencySamples ? 0 : index + run;
    }
    c.dryIndex = static_cast<uint64_t>(index);
}

void ReadInput(PhaserEngine& e, const float* const* inputs, int start, int n, ChunkScratch& s,
               BlockPeaks& peaks)
{
    // A mono engine reads its one input on both sides.
    const float* in[2] = {InputChannel(inputs, 0), InputChannel(inputs, e.channels == 1 ? 0 : 1)};
    for (int ch = 0; ch < 2; ++ch) {
        float* x = s.x[ch];
        if (in[ch] == nullptr) {
            std::fill_n(x, n, 0.0f);
        } else {
            const float* source = in[ch] + start;
            for (int i = 0; i < Quads(n); i += 4)
                _mm_storeu_ps(x + i, ClampSamples(_mm_loadu_ps(source + i)));
            for (int i = Quads(n); i < n; ++i)
                x[i] = ClampSample(source[i]);
        }
        DelayDryChunk(e.channel[ch], x, n, s.dry[ch]);
    }
    for (int i = 0; i < Quads(n); i += 4) {
        const __m128 level = _mm_max_ps(Magnitudes(_mm_loadu_ps(s.x[0] + i)), Magnitudes(_mm_loadu_ps(s.x[1] + i)));
        _mm_storeu_ps(s.level + i, level);
    }
    for (int i = Quads(n); i < n; ++i)
        s.level[i] = std::max(std::fabs(s.x[0][i]), std::fabs(s.x[1][i]));
    peaks.input = std::max<double>(peaks.input, PeakOf(s.level, n));
}

// Control tick, networks and the wet filters' run of one sample; the sweep is published
// here because it reads only control and network state.
void RunControlAndNetworks(PhaserEngine& e, ChunkScratch& s, int i, int32_t sweepPeriod)
{
    TickControl(e, s.level[i]);
    double in[2][kSubSamples];
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < kSubSamples; ++k)
            in[ch][k] = s.sub[ch][kSubSamples * i + k];
    }
    RunNetworks(e.networks, in, s.wetChunk.mixed[i], e.smoothed, e.toneCoef, e.inputGain);

    const double* p = e.smoothed;
    RunWetSample(s.wetChunk, i, WetFilterCoefs{e.lowCutCoef, e.highCutCoef, e.toneCoef, p[kTone] * 0.01},
                 e.wetFilters);
    s.width[i] = p[kWidth] * 0.01;
    s.pan[i] = p[kPan] * 0.01;
    s.duck[i] = e.duckLevel * p[kDucking] * 0.01;
    s.mix[i] = p[kMix] * 0.01;
    s.outputGain[i] = e.outputGain;
    if (++e.sweepCounter >= sweepPeriod) {
        e.sweepCounter = 0;
        PublishSweep(e);
    }
}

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

void PublishMeters(PhaserEngine& e, const BlockPeaks& peaks)
{
    e.meters[kMeterInput].exchange(static_cast<float>(peaks.input));
    e.meters[kMeterWet].exchange(static_cast<float>(peaks.wet));
    e.meters[kMeterOutput].exchange(static_cast<float>(peaks.output));
    e.meters[kMeterDuck].exchange(static_cast<float>(peaks.duck));
}

}  // namespace

void ProcessEngine(PhaserEngine* engine, const float* const* inputs, float* const* outputs, int frames,
                   bool hostBypass)
{
    if (engine == nullptr || frames <= 0 || outputs == nullptr)
        return;
    PhaserEngine& e = *engine;
    BlockPeaks peaks;
    if (!e.prepared) {
        PassThrough(inputs, outputs, e.channels, frames, peaks);
        PublishMeters(e, peaks);
        return;
    }
    const int32_t sweepPeriod = SweepPeriod(e.sampleRate);
    ChunkScratch s;
    for (int start = 0; start < frames; start += kChunk) {
        const int n = std::min(kChunk, frames - start);
        ReadInput(e, inputs, start, n, s, peaks);
        for (int ch = 0; ch < 2; ++ch)
            UpsampleBlock(e.channel[ch].upFir119, e.channel[ch].upFir51, s.x[ch], n, s.sub[ch]);
        BeginWetChunk(s.wetChunk, e.wetFilters);
        for (int i = 0; i < n; ++i)
            RunControlAndNetworks(e, s, i, sweepPeriod);
        FinishWetChunk(s.wetChunk, n, e.wetFilters, s.wetSub[0], s.wetSub[1]);
        for (int ch = 0; ch < 2; ++ch) {
            EngineChannel& c = e.channel[ch];
            DownsampleBlock(c.downFir35, c.downFir79, c.allpassState, s.wetSub[ch], n, s.wet[ch]);
        }
        WriteOutput(e, outputs, hostBypass, start, n, s, peaks);
    }
    PublishMeters(e, peaks);
}
