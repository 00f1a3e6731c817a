/*
 * Turns the sounding network's coefficients into per-stage centre frequencies for each channel,
 * adds their geometric mean and the LFO phase, and hands the snapshot to WriteSweep; the audio
 * loop calls PublishSweep once per sweep period.
 */
#include "engine/engine_state.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Centre of a first-order lattice stage from the coefficient in use.
double StageCentreHz(double k, double oversampledRate)
{
    // Inverts k = (t - 1) / (t + 1) with t = tan(pi f / rate): (1 + k) / (1 - k) equals t, so k =
    // 0 gives rate / 4.
    return std::atan((1.0 + k) / (1.0 - k)) * oversampledRate / std::numbers::pi;
}

double SectionCentreHz(double k1, double oversampledRate)
{
    // Inverts k1 = -cos(w); the clamp keeps acos inside its domain.
    return std::acos(std::clamp(-k1, -1.0, 1.0)) * oversampledRate / (2.0 * std::numbers::pi);
}

}  // namespace

void PublishSweep(PhaserEngine& engine)
{
    const PhaserCore& core = engine.networks.cores[engine.networks.activeCore];
    const double over = engine.oversampledRate;
    const bool sections = core.family == kPhaserResonant || core.family == kPhaserBarberpole;
    int count = core.stages;
    if (core.family == kPhaserDualBank)
        count = 2 * core.stages;
    else if (sections)
        count = core.stages / 2;
    count = std::clamp(count, 0, kMaxSweepEntries);

    SweepSnapshot snapshot{};
    double logSum[2] = {0.0, 0.0};
    for (int i = 0; i < count; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
            // For Dual Bank, i / stages picks the bank and i % stages the stage: with 4 stages,
            // entry 5 is bank 1, stage 1.
            const double hz = sections
                                  ? SectionCentreHz(core.section[ch][i].inner.k, over)
                                  : StageCentreHz(StageLattice(core, ch, i / core.stages, i % core.stages).k, over);
            (ch == 0 ? snapshot.leftHz : snapshot.rightHz)[i] = static_cast<float>(hz);
            logSum[ch] += std::log(std::max(hz, 20.0));
        }
    }
    snapshot.count = count;
    const double phase = engine.smoothed[kLFOPhase] / 360.0 + engine.lfoCycles;
    snapshot.phaseDeg = static_cast<float>((phase - std::floor(phase)) * 360.0);
    if (count > 0) {
        snapshot.meanLeftHz = static_cast<float>(std::exp(logSum[0] / count));
        snapshot.meanRightHz = static_cast<float>(std::exp(logSum[1] / count));
    }
    WriteSweep(engine.sweep, snapshot);
}
