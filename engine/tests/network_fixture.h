// Small helpers for driving phaser networks in tests: parameter sets, signals
// and running one core at the oversampled rate.
#pragma once

#include "engine/phaser_core.h"
#include "plugin/parameter_table.h"

#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using SmoothedParams = std::array<double, kNumParams>;

inline SmoothedParams DefaultSmoothed()
{
    SmoothedParams p{};
    for (int i = 0; i < kNumParams; ++i)
        p[i] = kParamDefaults[i];
    return p;
}

// The fixed 1 kHz split of the feedback tone at oversampled rate F.
inline double ToneCoef(double oversampledRate)
{
    return std::exp(-2.0 * std::numbers::pi * 1000.0 / oversampledRate);
}

inline std::unique_ptr<PhaserCore> MakeCore(int family, int stages, int routing = kRoutingStereo)
{
    auto core = std::make_unique<PhaserCore>();
    BuildPhaserCore(*core, family, stages, routing);
    return core;
}

inline void UpdateCore(PhaserCore& core, const SmoothedParams& p, double lfo0, double lfo1,
                       double oversampledRate, double barber = 0.0, double envelopeOffset = 0.0)
{
    const double lfo[2] = {lfo0, lfo1};
    const double barberPosition[2] = {barber, barber};
    UpdateCoreCoefficients(core, p.data(), lfo, barberPosition, envelopeOffset, oversampledRate);
}

// Runs the core over a stereo signal at the oversampled rate (ramps stepping on
// every fourth sample, as they do inside the engine); returns the output.
inline std::vector<std::array<double, 2>> RunCore(PhaserCore& core, const SmoothedParams& p,
                                                  const std::vector<std::array<double, 2>>& in,
                                                  double oversampledRate, double inputGain = 1.0)
{
    std::vector<std::array<double, 2>> out(in.size());
    for (size_t n = 0; n < in.size(); ++n)
        TickCore(core, in[n].data(), out[n].data(), p.data(), ToneCoef(oversampledRate), inputGain,
                 n % 4 == 0);
    return out;
}
