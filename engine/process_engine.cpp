// The block runs in chunks, each in three passes that keep the per-sample order of
// work exactly: the input and dry pass, then the control and network pass between
// the block-wise up- and down-sampling, then the output pass. Only the wet path's
// filters move between passes, and they depend on nothing the other passes change.
#include "engine/clamp_sample.h"
#include "engine/engine_state.h"
#include "engine/output_stage.h"
#include "engine/oversampler.h"
#include "engine/wet_filters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kChunk = 64;  // frames per pass; the scratch below stays on the stack

struct BlockPeaks {
    double input = 0.0;
    double wet = 0.0;
    double output = 0.0;
    double duck = 0.0;
};

// What the output pass needs from the control state of each sample.
struct OutputControls {
    double width;
    double pan;
    double duck;
    double mix;
    double outputGain;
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
    OutputControls controls[kChunk];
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
// runs between the line's wrap-arounds.
void DelayDryChunk(EngineChannel& c, const float* x, int n, float* dry)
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
    s.controls[i] = OutputControls{p[kWidth] * 0.01, p[kPan] * 0.01, e.duckLevel * p[kDucking] * 0.01,
                                   p[kMix] * 0.01, e.outputGain};
    if (++e.sweepCounter >= sweepPeriod) {
        e.sweepCounter = 0;
        PublishSweep(e);
    }
}

// Each output sample goes to its channel's output, or to the scratch when the
// host skips that channel, whose level still counts.
void WriteOutput(PhaserEngine& e, float* const* outputs, bool hostBypass, int start, int n,
                 ChunkScratch& s, BlockPeaks& peaks)
{
    const bool mono = e.channels == 1;
    float* out[2] = {outputs[0] != nullptr ? outputs[0] + start : s.out[0],
                     !mono && outputs[1] != nullptr ? outputs[1] + start : s.out[1]};
    // Local copies: the output stores cannot touch them.
    SmoothedValue bypass = e.bypassRamp;
    SmoothedValue solo = e.wetSoloRamp;
    double duckPeak = peaks.duck;
    SignalPair wetPeak = {peaks.wet, peaks.wet};
    for (int i = 0; i < n; ++i) {
        const OutputControls& c = s.controls[i];
        duckPeak = std::max(duckPeak, c.duck);
        const SignalPair wet = ShapeWet(SignalPair{s.wet[0][i], s.wet[1][i]}, c.width, c.pan, c.duck);
        AdvanceRamp(bypass);
        AdvanceRamp(solo);
        // Shaped wet samples are finite, so the order of the maxima changes nothing.
        wetPeak = (SignalPair)_mm_max_pd((__m128d)wetPeak, (__m128d)MagnitudePair(wet));

        const SignalPair dry = {s.dry[0][i], s.dry[1][i]};
        SignalPair y = hostBypass ? dry
                                  : GuardSignalPair(MixOutput(dry, wet, c.mix, solo.current, c.outputGain,
                                                              bypass.current));
        if (mono)
            y[0] = (y[0] + y[1]) / 2.0;
        out[0][i] = static_cast<float>(y[0]);
        out[1][i] = static_cast<float>(y[1]);
    }
    e.bypassRamp = bypass;
    e.wetSoloRamp = solo;
    peaks.duck = duckPeak;
    peaks.wet = std::max(wetPeak[0], wetPeak[1]);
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
