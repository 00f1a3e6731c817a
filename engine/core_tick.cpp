#include "engine/phaser_core.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kSqrtHalf = std::numbers::sqrt2 / 2.0;

void AdvanceRamps(PhaserCore& core, int ch, int n)
{
    if (core.family >= kPhaserResonant) {
        for (int i = 0; i < n; ++i)
            AdvanceSectionRamp(core.section[ch][i]);
        return;
    }
    const int banks = core.family == kPhaserDualBank ? 2 : 1;
    for (int bank = 0; bank < banks; ++bank)
        for (int i = 0; i < n; ++i)
            AdvanceStageRamp(core.stage[ch][bank][i]);
}

double RunBank(FirstOrderStage* stages, int n, double x)
{
    for (int i = 0; i < n; ++i)
        x = LatticeStep(stages[i].lattice, x);
    return x;
}

struct ChainOutput {
    double out;       // what the channel outputs
    double feedback;  // what it feeds back
};

ChainOutput RunChain(PhaserCore& core, int ch, int n, double x, double bankBalance)
{
    switch (core.family) {
    case kPhaserDualBank: {
        const double balance = (bankBalance + 100.0) * 0.005;
        const double y = (1.0 - balance) * RunBank(core.stage[ch][0], n, x)
                       + balance * RunBank(core.stage[ch][1], n, x);
        return {y, y};
    }
    case kPhaserResonant: {
        for (int i = 0; i < n; ++i)
            x = SectionStep(core.section[ch][i], x);
        return {x, x};
    }
    case kPhaserBarberpole: {
        for (int i = 0; i < n; ++i)
            x += (SectionStep(core.section[ch][i], x) - x) * core.barberWeight[ch][i];
        return {x, x};
    }
    default: {
        // OTA feeds back a blend with the middle of the chain; it still outputs the end.
        const int half = n / 2;
        const double tap = RunBank(core.stage[ch][0], half, x);
        const double y = RunBank(core.stage[ch][0] + half, n - half, tap);
        return {y, core.family == kPhaserOtaSweep ? 0.3 * tap + 0.7 * y : y};
    }
    }
}

} // namespace

void TickCore(PhaserCore& core, const double in[2], double out[2],
              const double smoothed[kNumParams], double toneCoef, double inputGain,
              bool firstSubSample)
{
    double x[2] = {in[0], in[1]};
    if (core.routing == kRoutingMonoInput) {
        x[0] = x[1] = (in[0] + in[1]) * 0.5;
    } else if (core.routing == kRoutingMidSide) {
        x[0] = (in[0] + in[1]) * kSqrtHalf;
        x[1] = (in[0] - in[1]) * kSqrtHalf;
    }

    const double crossfeed = smoothed[kCrossfeed] * 0.01;
    const double fbIn[2] = {core.feedback[0] * (1.0 - crossfeed) + core.feedback[1] * crossfeed,
                            core.feedback[1] * (1.0 - crossfeed) + core.feedback[0] * crossfeed};

    const double drive = smoothed[kDrive] * 0.01;
    const double driveGain = inputGain * (4.0 * drive + 1.0);
    const double curve = 9.0 * drive + 1.0;
    // JFET's bias makes the curve asymmetric; subtracting tanh(bias) keeps 0 at 0.
    const double bias = core.family == kPhaserJfetSweep ? 0.12 * drive : 0.0;
    const double biasTanh = drive > 0.0 ? std::tanh(bias * curve) : 0.0;
    const double feedbackAmount = smoothed[kFeedback] * 0.01;
    const double feedbackTone = smoothed[kFeedbackTone] * 0.01;
    const int n = ElementsInUse(core);

    for (int ch = 0; ch < 2; ++ch) {
        double v = driveGain * x[ch];
        if (drive > 0.0)
            v = (std::tanh((bias + v) * curve) - biasTanh) / curve;
        v = GuardSignal(v + feedbackAmount * fbIn[ch]);

        if (firstSubSample)
            AdvanceRamps(core, ch, n);
        const ChainOutput chain = RunChain(core, ch, n, v, smoothed[kBankBalance]);

        const double src = chain.feedback;
        const double lp = FlushTiny((1.0 - toneCoef) * src + toneCoef * core.feedbackToneLp[ch]);
        core.feedbackToneLp[ch] = lp;
        // Positive tone tilts the loop towards highs, negative towards lows.
        const double fb = feedbackTone >= 0.0 ? (src - lp) * feedbackTone + (1.0 - feedbackTone) * src
                                              : (feedbackTone + 1.0) * src - lp * feedbackTone;
        core.feedback[ch] = GuardSignal(fb);
        out[ch] = GuardSignal(chain.out);
    }

    if (core.routing == kRoutingMidSide) {
        const double mid = out[0];
        const double side = out[1];
        out[0] = (mid + side) * kSqrtHalf;
        out[1] = (mid - side) * kSqrtHalf;
    }
}
