#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>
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

}  // namespace

void UpdateDerivedCoefficients(PhaserEngine& engine)
{
    const double fs = engine.sampleRate;
    const double over = engine.oversampledRate;
    const double* p = engine.smoothed;
    engine.envAttackCoef = TimeConstantCoef(fs, p[kEnvelopeAttack]);
    engine.envReleaseCoef = TimeConstantCoef(fs, p[kEnvelopeRelease]);
    engine.duckAttackCoef = TimeConstantCoef(fs, 3.0);
    engine.duckReleaseCoef = TimeConstantCoef(fs, p[kDuckRelease]);
    engine.modSmoothingCoef =
        p[kModulationSmoothing] > 0.0 ? std::exp(-1.0 / (p[kModulationSmoothing] * fs * 0.001)) : 0.0;
    engine.lowCutCoef = CornerCoef(p[kLowCut], over);
    engine.highCutCoef = CornerCoef(std::min(0.45 * fs, p[kHighCut]), over);
    engine.toneCoef = CornerCoef(1000.0, over);  // fixed tilt pivot
    engine.inputGain = DecibelsToGain(p[kInputTrim]);
    engine.outputGain = DecibelsToGain(p[kOutputTrim]);
    engine.thresholdLinear = DecibelsToGain(p[kEnvelopeThreshold]);
}
