// The block runs in chunks, each in three passes that keep the per-sample order of
// work exactly: the input and dry pass, then the control and network pass between
// the block-wise up- and down-sampling, then the output pass. Only the wet path's
// filters move between passes, and they depend on nothing the other passes change.
#include "engine/block_chunk.h"
#include "engine/clamp_sample.h"
#include "engine/engine_state.h"
#include "engine/oversampler.h"

#include <algorithm>
#include <cmath>

namespace {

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
