#include "engine/clamp_sample.h"
#include "engine/dry_delay.h"
#include "engine/engine_state.h"
#include "engine/output_stage.h"
#include "engine/oversampler.h"
#include "engine/wet_filters.h"

#include <algorithm>
#include <cmath>

namespace {

struct BlockPeaks {
    double input = 0.0;
    double wet = 0.0;
    double output = 0.0;
    double duck = 0.0;
};

// About 60 snapshots a second for the editor's display.
int32_t SweepPeriod(double fs)
{
    return std::max(1, static_cast<int32_t>(fs / 60.0));
}

// The four wet sub-samples of both channels after the networks and the wet filters.
void RunWetPath(PhaserEngine& engine, const float x[2], float wetSub[2][kSubSamples])
{
    double in[2][kSubSamples];
    for (int ch = 0; ch < 2; ++ch) {
        EngineChannel& c = engine.channel[ch];
        float sub[kSubSamples];
        UpsampleFourTimes(c.upFir119, c.upFir51, x[ch], sub);
        for (int k = 0; k < kSubSamples; ++k)
            in[ch][k] = sub[k];
    }
    double mixed[2][kSubSamples];
    RunNetworks(engine.networks, in, mixed, engine.smoothed, engine.toneCoef, engine.inputGain);
    const WetFilterCoefs coefs{engine.lowCutCoef, engine.highCutCoef, engine.toneCoef,
                               engine.smoothed[kTone] * 0.01};
    for (int ch = 0; ch < 2; ++ch) {
        const WetFilterMemories memories{engine.lowCutState[ch], engine.highCutState[ch],
                                         engine.toneState[ch]};
        for (int k = 0; k < kSubSamples; ++k)
            wetSub[ch][k] = static_cast<float>(WetFilterStep(mixed[ch][k], coefs, memories));
    }
}

}  // namespace

void ProcessEngine(PhaserEngine* engine, const float* const* inputs, float* const* outputs, int frames,
                   bool hostBypass)
{
    if (engine == nullptr || frames <= 0 || outputs == nullptr)
        return;
    PhaserEngine& e = *engine;
    const int channels = e.channels;
    const int32_t sweepPeriod = SweepPeriod(e.sampleRate);
    BlockPeaks peaks;
    for (int i = 0; i < frames; ++i) {
        float x[2] = {0.0f, 0.0f};
        for (int j = 0; j < channels; ++j)
            x[j] = (inputs != nullptr && inputs[j] != nullptr) ? ClampSample(inputs[j][i]) : 0.0f;
        if (channels == 1)
            x[1] = x[0];
        const float level = std::max(std::fabs(x[0]), std::fabs(x[1]));
        peaks.input = std::max<double>(peaks.input, level);
        if (!e.prepared) {
            for (int j = 0; j < channels; ++j) {
                if (outputs[j] != nullptr)
                    outputs[j][i] = x[j];
            }
            continue;
        }

        float dry[2];
        for (int ch = 0; ch < 2; ++ch)
            dry[ch] = DelayDry(e.channel[ch].dryDelay, e.channel[ch].dryIndex, x[ch]);
        TickControl(e, level);

        float wetSub[2][kSubSamples];
        RunWetPath(e, x, wetSub);
        double wet[2];
        for (int ch = 0; ch < 2; ++ch) {
            EngineChannel& c = e.channel[ch];
            wet[ch] = DownsampleFourTimes(c.downFir35, c.downFir79, c.allpassState, wetSub[ch]);
        }

        const double* p = e.smoothed;
        const double duck = e.duckLevel * p[kDucking] * 0.01;
        peaks.duck = std::max(peaks.duck, duck);
        ShapeWet(wet[0], wet[1], p[kWidth] * 0.01, p[kPan] * 0.01, duck);
        AdvanceRamp(e.bypassRamp);
        AdvanceRamp(e.wetSoloRamp);
        peaks.wet = std::max({peaks.wet, std::fabs(wet[0]), std::fabs(wet[1])});

        double out[2];
        for (int ch = 0; ch < 2; ++ch) {
            out[ch] = hostBypass ? dry[ch]
                                 : GuardSignal(MixOutput(dry[ch], wet[ch], p[kMix] * 0.01,
                                                         e.wetSoloRamp.current, e.outputGain,
                                                         e.bypassRamp.current));
        }
        if (channels == 1)
            out[0] = (out[0] + out[1]) / 2.0;
        for (int j = 0; j < channels; ++j) {
            const float value = static_cast<float>(out[j]);
            if (outputs[j] != nullptr)
                outputs[j][i] = value;
            peaks.output = std::max<double>(peaks.output, std::fabs(value));
        }

        if (++e.sweepCounter >= sweepPeriod) {
            e.sweepCounter = 0;
            PublishSweep(e);
        }
    }
    e.meters[kMeterInput].exchange(static_cast<float>(peaks.input));
    e.meters[kMeterWet].exchange(static_cast<float>(peaks.wet));
    e.meters[kMeterOutput].exchange(static_cast<float>(peaks.output));
    e.meters[kMeterDuck].exchange(static_cast<float>(peaks.duck));
}
