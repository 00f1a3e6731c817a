// The block runs in chunks, each in three passes that keep the per-sample order of
// work exactly: the input and dry pass, then the control and network pass between
// the block-wise up- and down-sampling, then the output pass. Only the wet path's
// filters move between passes, and they depend on nothing the other passes change.
#include "engine/clamp_sample.h"
#include "engine/dry_delay.h"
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
    float wetSub[2][kSubSamples * kChunk];
    float wet[2][kChunk];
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

void ReadInput(PhaserEngine& e, const float* const* inputs, int start, int n, ChunkScratch& s,
               BlockPeaks& peaks)
{
    // A mono engine reads its one input on both sides.
    const float* in[2] = {InputChannel(inputs, 0), InputChannel(inputs, e.channels == 1 ? 0 : 1)};
    for (int ch = 0; ch < 2; ++ch) {
        const float* x = in[ch];
        for (int i = 0; i < n; ++i)
            s.x[ch][i] = x != nullptr ? ClampSample(x[start + i]) : 0.0f;
        EngineChannel& c = e.channel[ch];
        for (int i = 0; i < n; ++i)
            s.dry[ch][i] = DelayDry(c.dryDelay, c.dryIndex, s.x[ch][i]);
    }
    // Levels are never negative or NaN, so the order of the maxima changes nothing.
    float peak = 0.0f;
    for (int i = 0; i < n; ++i) {
        s.level[i] = std::max(std::fabs(s.x[0][i]), std::fabs(s.x[1][i]));
        peak = std::max(peak, s.level[i]);
    }
    peaks.input = std::max<double>(peaks.input, peak);
}

// Control tick, networks and wet filters of one sample; the sweep is published
// here because it reads only control and network state.
void RunControlAndNetworks(PhaserEngine& e, ChunkScratch& s, int i, int32_t sweepPeriod)
{
    TickControl(e, s.level[i]);
    double in[2][kSubSamples];
    for (int ch = 0; ch < 2; ++ch) {
        for (int k = 0; k < kSubSamples; ++k)
            in[ch][k] = s.sub[ch][kSubSamples * i + k];
    }
    double mixed[2][kSubSamples];
    RunNetworks(e.networks, in, mixed, e.smoothed, e.toneCoef, e.inputGain);

    const double* p = e.smoothed;
    const WetFilterCoefs coefs{e.lowCutCoef, e.highCutCoef, e.toneCoef, p[kTone] * 0.01};
    WetPair m[kSubSamples];
    for (int k = 0; k < kSubSamples; ++k)
        m[k] = WetPair{mixed[0][k], mixed[1][k]};
    WetPair y[kSubSamples];
    WetFilterRun(m, y, coefs, e.wetFilters);
    for (int k = 0; k < kSubSamples; ++k) {
        s.wetSub[0][kSubSamples * i + k] = static_cast<float>(y[k][0]);
        s.wetSub[1][kSubSamples * i + k] = static_cast<float>(y[k][1]);
    }
    s.controls[i] = OutputControls{p[kWidth] * 0.01, p[kPan] * 0.01, e.duckLevel * p[kDucking] * 0.01,
                                   p[kMix] * 0.01, e.outputGain};
    if (++e.sweepCounter >= sweepPeriod) {
        e.sweepCounter = 0;
        PublishSweep(e);
    }
}

void WriteOutput(PhaserEngine& e, float* const* outputs, bool hostBypass, int start, int n,
                 ChunkScratch& s, BlockPeaks& peaks)
{
    float* out[2] = {outputs[0], e.channels == 2 ? outputs[1] : nullptr};
    for (int i = 0; i < n; ++i) {
        const OutputControls& c = s.controls[i];
        double wet[2] = {s.wet[0][i], s.wet[1][i]};
        peaks.duck = std::max(peaks.duck, c.duck);
        ShapeWet(wet[0], wet[1], c.width, c.pan, c.duck);
        AdvanceRamp(e.bypassRamp);
        AdvanceRamp(e.wetSoloRamp);
        peaks.wet = std::max({peaks.wet, std::fabs(wet[0]), std::fabs(wet[1])});

        const SignalPair dry = {s.dry[0][i], s.dry[1][i]};
        SignalPair y = hostBypass ? dry
                                  : GuardSignalPair(MixOutput(dry, SignalPair{wet[0], wet[1]}, c.mix,
                                                              e.wetSoloRamp.current, c.outputGain,
                                                              e.bypassRamp.current));
        if (e.channels == 1)
            y[0] = (y[0] + y[1]) / 2.0;
        for (int j = 0; j < e.channels; ++j) {
            const float value = static_cast<float>(y[j]);
            if (out[j] != nullptr)
                out[j][start + i] = value;
            peaks.output = std::max<double>(peaks.output, std::fabs(value));
        }
    }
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
        for (int i = 0; i < n; ++i)
            RunControlAndNetworks(e, s, i, sweepPeriod);
        for (int ch = 0; ch < 2; ++ch) {
            EngineChannel& c = e.channel[ch];
            DownsampleBlock(c.downFir35, c.downFir79, c.allpassState, s.wetSub[ch], n, s.wet[ch]);
        }
        WriteOutput(e, outputs, hostBypass, start, n, s, peaks);
    }
    PublishMeters(e, peaks);
}
