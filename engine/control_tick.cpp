/*
 * Runs the control work of one input sample: parameter ramps when any are moving, the envelope and
 * ducking followers fed the sample's level, the hold and direction ramps, the LFO, and the network
 * structure. The engine's controlCounter cycles through 0 to 15. On the tick where it is 0, the
 * derived coefficients are refreshed first and the network coefficients are rebuilt last. A
 * structure change also rebuilds the network coefficients straight away, whatever the counter
 * shows.
 */
#include "engine/engine_state.h"
#include "engine/envelope_follower.h"
#include "engine/lfo.h"

namespace {

constexpr int32_t kControlPeriod = 16;  // input samples between coefficient updates

// Converts by truncating toward zero. The discrete parameters (type, stages, routing, waveform,
// division) are read this way.
int ParamAsInt(const PhaserEngine& engine, int index)
{
    return static_cast<int>(engine.paramValues[index]);
}

// Only Barberpole networks read the travel; either network may be one.
bool ReadsTravel(const PhaserNetworks& networks)
{
    return networks.cores[0].family == kPhaserBarberpole || networks.cores[1].family == kPhaserBarberpole;
}

}  // namespace

void TickControl(PhaserEngine& engine, double level)
{
    // The ramps are skipped entirely while runningRamps is 0, so a tick at rest costs nothing
    // here.
    if (engine.runningRamps != 0)
        AdvanceParamRamps(engine);
    // The one flag gates both the derived-coefficient refresh and the network update below, so the
    // two always land on the same tick.
    const bool coefficientsDue = engine.controlCounter == 0;
    if (coefficientsDue)
        UpdateDerivedCoefficients(engine);

    const SignalPair followers =
        StepLevelFollowers(SignalPair{engine.envelope, engine.duckLevel}, level, engine.thresholdLinear,
                           SignalPair{engine.envAttackCoef, engine.duckAttackCoef},
                           SignalPair{engine.envReleaseCoef, engine.duckReleaseCoef});
    engine.envelope = followers[0];
    engine.duckLevel = followers[1];

    AdvanceRamp(engine.holdRamp);
    AdvanceRamp(engine.directionRamp);
    const double hold = engine.holdRamp.current;
    const double* p = engine.smoothed;
    const LfoControls controls{
        engine.paramValues[kTempoSync] != 0.0f,
        ParamAsInt(engine, kNoteDivision),
        ParamAsInt(engine, kWaveform),
        p[kRate],
        engine.tempoBpm,
        engine.timeSigNumerator,
        engine.timeSigDenominator,
        engine.sampleRate,
        p[kLFOPhase],
        p[kStereoPhase],
        p[kSkew],
        engine.modSmoothingCoef,
    };
    // StepLfo writes its cycles, points, smoothed values, quotients and lookahead back into the
    // engine's LFO arrays through LfoOutputs.
    StepLfo(controls, hold, engine.directionRamp.current,
            LfoOutputs{engine.lfoCycles, engine.lfoPoints, engine.lfoSmoothed, engine.lfoQuotients,
                       engine.lfoAhead});

    // Called on every tick rather than only when due, so a new type, stage count or routing is
    // picked up at once instead of waiting up to 15 samples.
    const bool structureChanged =
        FollowStructure(engine.networks, ParamAsInt(engine, kPhaserType),
                        kStageCounts[ParamAsInt(engine, kStages)], ParamAsInt(engine, kRouting));
    if (coefficientsDue || structureChanged) {
        // The travel and the envelope offset are read by this update alone.
        if (ReadsTravel(engine.networks))
            LfoTravel(engine.lfoPoints, controls.waveform, engine.barberPosition);
        // The hold ramp's current value goes in with the held offset, so the envelope offset can
        // be frozen the same way the LFO is.
        const double envelopeOffset = EnvelopeOffset(engine.envelope, engine.thresholdLinear,
                                                     p[kEnvelopeAmount], hold, engine.heldEnvelopeOffset);
        UpdateNetworkCoefficients(engine.networks, engine.smoothed, engine.lfoSmoothed,
                                  engine.barberPosition, envelopeOffset, engine.oversampledRate);
    }
    // Wraps at kControlPeriod: 15 + 1 equals 16 and becomes 0, so updates fall on counts 0, 16, 32
    // and so on of the sample stream.
    engine.controlCounter = engine.controlCounter + 1 == kControlPeriod ? 0 : engine.controlCounter + 1;
}
