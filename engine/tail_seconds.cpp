#include "engine/phaser_core.h"
#include "engine/phaser_engine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The slowest stage sets the ring-out: its period at the lowest centre the sweep
// can reach, times the stage count, stretched by the feedback's decay.
double TailSeconds(const float values[kNumParams], double fs)
{
    const std::array<float, kNumParams> s = SanitizeParams(values);
    fs = EngineSampleRate(fs);  // the rate the engine would really run at
    const int family = static_cast<int>(s[kPhaserType]);
    const double spreadScale = family == kPhaserOpticalSweep ? 1.8 : 1.6;
    const double bankOffset = family == kPhaserDualBank ? std::fabs(s[kBankOffset]) : 0.0;
    const double lowOct = -0.5 * s[kSweepRange] * s[kDepth] * 0.01 -
                          s[kStageSpread] * spreadScale * 0.5 - bankOffset -
                          std::fabs(s[kEnvelopeAmount]) * s[kSweepRange] * 0.01;
    const double fLow =
        std::min(std::max(s[kCenter] * std::exp2(lowOct), 20.0), std::min(0.45 * fs, 12000.0));
    const bool sections = family == kPhaserResonant || family == kPhaserBarberpole;
    const double q = s[kQ];
    const double period = sections ? std::max(q, 1.0 / q) / (std::numbers::pi * fLow)
                                   : 1.0 / (2.0 * std::numbers::pi * fLow);
    const int stages = kStageCounts[static_cast<int>(s[kStages])];
    return stages * 24 * period / (1.0 - std::fabs(s[kFeedback]) * 0.01) + kLatencySamples / fs + 0.15;
}
