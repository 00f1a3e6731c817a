/*
 * Allocates, initialises and frees the engine, and prepares it for a host sample rate. A rate
 * change validates the rate, derives the 4x oversampled rate, the channel count and the structure
 * fade length, then resets the engine.
 */
#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>
#include <new>

void PhaserEngineDeleter::operator()(PhaserEngine* engine) const
{
    delete engine;
}

void CreatePhaserEngine(PhaserEngineHandle& handle)
{
    // Value-initialisation zeroes every field before the defaults go in.
    handle.reset(new (std::nothrow) PhaserEngine{});
    // Nothrow new leaves the handle empty on failure, so initialisation runs only on an allocated
    // engine.
    if (handle)
        InitPhaserEngine(*handle);
}

void DestroyPhaserEngine(PhaserEngineHandle& handle)
{
    handle.reset();
}

void InitPhaserEngine(PhaserEngine& engine)
{
    std::copy(kParamDefaults, kParamDefaults + kNumParams, engine.paramValues);
    for (SmoothedValue& ramp : engine.ramps)
        ramp = SmoothedValue{0.0, 0.0, 0.0, 0, 1};
    for (SmoothedValue* ramp : {&engine.directionRamp, &engine.holdRamp, &engine.bypassRamp,
                                &engine.wetSoloRamp})
        *ramp = SmoothedValue{0.0, 0.0, 0.0, 0, 1};
    engine.sampleRate = 48000.0;
    engine.oversampledRate = 192000.0;
    engine.tempoBpm = 120.0;
    engine.channels = 2;
    engine.timeSigNumerator = 4;
    engine.timeSigDenominator = 4;
    // The engine counts as prepared only once SetSampleRate has run.
    engine.prepared = false;
    ResetPhaserNetworks(engine.networks, kPhaserJfetSweep, 4, kRoutingStereo);
    // A fade of 1920 samples is 40 ms at the default 48 kHz, the same length SetSampleRate
    // derives.
    engine.networks.fadeLength = 1920;
    engine.inputGain = 1.0;
    engine.outputGain = 1.0;
    engine.thresholdLinear = 1.0;
}

double EngineSampleRate(double fs)
{
    // NaN or out-of-range rates fall back to 48 kHz. For example, 4000 gives 48000, while 96000 is
    // kept.
    return std::isfinite(fs) && fs >= 8000.0 && fs <= 384000.0 ? fs : 48000.0;
}

void SetSampleRate(PhaserEngine* engine, double fs, int channels)
{
    if (engine == nullptr)
        return;
    fs = EngineSampleRate(fs);
    engine->sampleRate = fs;
    engine->prepared = true;
    engine->oversampledRate = 4.0 * fs;
    engine->channels = std::clamp(channels, 1, 2);
    // The fade lasts 40 ms and is at least one sample long; 44100 Hz gives 1764.
    engine->networks.fadeLength = std::max(1, static_cast<int>(0.04 * fs));
    ResetEngine(*engine);
}
