#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// One-pole coefficient for a time constant in milliseconds at rate fs.
double TimeConstantCoef(double fs, double milliseconds)
{
    return std::exp(-1.0 / (fs * milliseconds * 0.001));
}

// One-pole coefficient for a corner frequency at the oversampled rate.
double CornerCoef(double hz, double oversampledRate)
{
    return std::exp(-2.0 * std::numbers::pi * hz / oversampledRate);
}

double DecibelsToGain(double dB)
{
    return std::pow(10.0, dB * 0.05);
}

// Recomputes a coefficient only when its input moved: most of the time nothing
// glides, and the same input always gives the same bits.
template <typename Compute>
void Refresh(double& coef, double& lastInput, double input, Compute compute)
{
    if (input == lastInput)
        return;
    coef = compute(input);
    lastInput = input;
}

}  // namespace

void ForgetDerivedInputs(PhaserEngine& engine)
{
    for (double& input : engine.derivedInputs)
        input = std::numeric_limits<double>::quiet_NaN();  // equal to nothing
}

void UpdateDerivedCoefficients(PhaserEngine& engine)
{
    const double fs = engine.sampleRate;
    const double over = engine.oversampledRate;
    const double* p = engine.smoothed;
    double* last = engine.derivedInputs;
    const auto timeConstant = [fs](double ms) { return TimeConstantCoef(fs, ms); };
    const auto corner = [over](double hz) { return CornerCoef(hz, over); };
    Refresh(engine.envAttackCoef, last[kDerivedEnvAttack], p[kEnvelopeAttack], timeConstant);
    Refresh(engine.envReleaseCoef, last[kDerivedEnvRelease], p[kEnvelopeRelease], timeConstant);
    Refresh(engine.duckAttackCoef, last[kDerivedDuckAttack], 3.0, timeConstant);  // fixed 3 ms
    Refresh(engine.duckReleaseCoef, last[kDerivedDuckRelease], p[kDuckRelease], timeConstant);
    Refresh(engine.modSmoothingCoef, last[kDerivedModSmoothing], p[kModulationSmoothing],
            [fs](double ms) { return ms > 0.0 ? std::exp(-1.0 / (ms * fs * 0.001)) : 0.0; });
    Refresh(engine.lowCutCoef, last[kDerivedLowCut], p[kLowCut], corner);
    Refresh(engine.highCutCoef, last[kDerivedHighCut], std::min(0.45 * fs, p[kHighCut]), corner);
    Refresh(engine.toneCoef, last[kDerivedTone], 1000.0, corner);  // fixed tilt pivot
    Refresh(engine.inputGain, last[kDerivedInputGain], p[kInputTrim], DecibelsToGain);
    Refresh(engine.outputGain, last[kDerivedOutputGain], p[kOutputTrim], DecibelsToGain);
    Refresh(engine.thresholdLinear, last[kDerivedThreshold], p[kEnvelopeThreshold], DecibelsToGain);
}
