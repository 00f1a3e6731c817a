/*
 * Returns the engine to silence at its current parameter values. It settles the ramps, clears the
 * followers, LFO, filter histories and dry line, and rebuilds the phaser networks. It then
 * recomputes every coefficient, publishes a fresh sweep and zeroes the meters.
 */
#include "engine/engine_state.h"
#include "engine/lfo_shape.h"

void ResetEngine(PhaserEngine& engine)
{
    // Ramps settle first, so the coefficient updates below start from values at rest rather than
    // from values still gliding.
    SettleParamRamps(engine);
    engine.heldEnvelopeOffset = 0.0;
    engine.duckLevel = 0.0;
    engine.envelope = 0.0;
    engine.lfoCycles = 0.0;
    engine.controlCounter = 0;
    engine.sweepCounter = 0;

    const float* values = engine.paramValues;
    const int family = static_cast<int>(values[kPhaserType]);
    const int stages = kStageCounts[static_cast<int>(values[kStages])];
    const int routing = static_cast<int>(values[kRouting]);
    ResetPhaserNetworks(engine.networks, family, stages, routing);

    // The LFO restarts at LFO Phase (plus Stereo Phase on the right) after every reset.
    const int waveform = static_cast<int>(values[kWaveform]);
    const double skew = values[kSkew];
    const double leftPhase = values[kLFOPhase] / 360.0;
    // Phases are in cycles. For example, LFO Phase 90 and Stereo Phase 180 give 0.25 on the left
    // and 0.75 on the right.
    const double rightPhase = leftPhase + values[kStereoPhase] / 360.0;
    for (int ch = 0; ch < 2; ++ch) {
        EngineChannel& c = engine.channel[ch];
        for (HalfbandFir* fir : {&c.upFir119, &c.upFir51, &c.downFir35, &c.downFir79})
            ClearHalfbandFir(*fir);
        c.allpassState[0] = c.allpassState[1] = 0.0f;
        for (float& s : c.dryDelay)
            s = 0.0f;
        c.dryIndex = 0;
        engine.lfoSmoothed[ch] = LfoValue(ch == 0 ? leftPhase : rightPhase, waveform, skew);
    }
    engine.wetFilters = WetFilterState{};
    // barberPosition is read only by the coefficient update, so it has to be set before
    // UpdateCoreCoefficients runs.
    engine.barberPosition[0] = BarberpoleTravel(leftPhase, waveform, skew);
    engine.barberPosition[1] = BarberpoleTravel(rightPhase, waveform, skew);

    // Forgetting marks every remembered input NaN, which equals nothing, so all eleven derived
    // values are recomputed at the current rate.
    ForgetDerivedInputs(engine);
    UpdateDerivedCoefficients(engine);
    for (PhaserCore& core : engine.networks.cores)
        UpdateCoreCoefficients(core, engine.smoothed, engine.lfoSmoothed, engine.barberPosition, 0.0,
                               engine.oversampledRate);
    PublishSweep(engine);
    for (std::atomic<float>& meter : engine.meters)
        meter.exchange(0.0f);
}
