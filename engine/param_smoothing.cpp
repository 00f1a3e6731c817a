/*
 * Keeps each parameter's smoothed value gliding toward its latest target. ApplyEngineParams
 * sanitizes new values, retargets the ramps and marks the running ones in the runningRamps bit
 * mask. AdvanceParamRamps steps only the marked ramps and drops each one once it arrives.
 * SettleParamRamps sets everything to the stored values and clears the mask.
 */
#include "engine/engine_state.h"
#include "engine/envelope_follower.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The ramp domain of a parameter: log-scaled ones glide exponentially.
double RampValue(int index, float value)
{
    return IsLogScaledParam(index) ? static_cast<double>(std::log(value)) : value;
}

double DirectionTarget(const float values[kNumParams])
{
    return values[kDirection] != 0.0f ? -1.0 : 1.0;
}

}  // namespace

void SettleParamRamps(PhaserEngine& engine)
{
    const double fs = engine.sampleRate;
    // Ramp lengths are truncated to whole samples, but are at least one: at 48000 Hz that is 960
    // for parameters and 1920 for the switches.
    const int32_t paramRamp = std::max(1, static_cast<int32_t>(0.02 * fs));
    const int32_t switchRamp = std::max(1, static_cast<int32_t>(0.04 * fs));
    const float* values = engine.paramValues;
    for (int i = 0; i < kNumParams; ++i) {
        SettleRamp(engine.ramps[i], RampValue(i, values[i]), paramRamp);
        engine.smoothed[i] = values[i];
    }
    // Nothing is left running, so AdvanceParamRamps does no work until ApplyEngineParams
    // retargets.
    engine.runningRamps = 0;
    SettleRamp(engine.directionRamp, DirectionTarget(values), switchRamp);
    SettleRamp(engine.holdRamp, values[kModulationHold], switchRamp);
    SettleRamp(engine.bypassRamp, values[kBypass], switchRamp);
    SettleRamp(engine.wetSoloRamp, values[kWetSolo], switchRamp);
}

void ApplyEngineParams(PhaserEngine& engine, const float values[kNumParams])
{
    const std::array<float, kNumParams> s = SanitizeParams(values);
    // Hold freezes the envelope's share of the sweep as it stands at the rising edge.
    if (s[kModulationHold] != 0.0f && engine.paramValues[kModulationHold] == 0.0f)
        engine.heldEnvelopeOffset =
            HeldEnvelopeOffset(engine.envelope, s[kEnvelopeAmount], s[kEnvelopeThreshold]);
    // Stored only after the hold check, which must still see the previous value.
    std::copy(s.begin(), s.end(), engine.paramValues);
    for (int i = 0; i < kNumParams; ++i) {
        RetargetRamp(engine.ramps[i], RampValue(i, s[i]));
        // Bits are only set here; AdvanceParamRamps clears them.
        if (engine.ramps[i].remaining != 0)
            engine.runningRamps |= uint64_t{1} << i;
    }
    RetargetRamp(engine.directionRamp, DirectionTarget(s.data()));
    RetargetRamp(engine.holdRamp, s[kModulationHold]);
    RetargetRamp(engine.bypassRamp, s[kBypass]);
    RetargetRamp(engine.wetSoloRamp, s[kWetSolo]);
}

void SetEngineParams(PhaserEngine* engine, const float values[kNumParams])
{
    if (engine != nullptr && values != nullptr)
        ApplyEngineParams(*engine, values);
}

void AdvanceParamRamps(PhaserEngine& engine)
{
    // Walks a copy of the mask, clearing its lowest bit each pass: 0b1010 visits ramps 1 then 3.
    for (uint64_t bits = engine.runningRamps; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        SmoothedValue& ramp = engine.ramps[i];
        AdvanceRamp(ramp);
        engine.smoothed[i] = IsLogScaledParam(i) ? std::exp(ramp.current) : ramp.current;
        if (ramp.remaining == 0)
            engine.runningRamps &= ~(uint64_t{1} << i);
    }
}
