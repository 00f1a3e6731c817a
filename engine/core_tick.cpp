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
    for (int bank = 0; bank < banks; ++bank) {
        FirstOrderStage* stage = core.stage[ch][bank];
        for (int i = 0; i + 1 < n; i += 2)
            AdvanceStageRampPair(stage[i], stage[i + 1]);
        if (n % 2 != 0)
            AdvanceStageRamp(stage[n - 1]);
    }
}

// The two channels' chains are independent within one sample, so they run side
// by side in the two lanes of a pair.
void RunBanks(FirstOrderStage* left, FirstOrderStage* right, int from, int to, double x[2])
{
    SignalPair v = {x[0], x[1]};
    for (int i = from; i < to; ++i)
        v = LatticeStepPair(left[i].lattice, right[i].lattice, v);
    x[0] = v[0];
    x[1] = v[1];
}

// Dual Bank: both banks of both channels, two independent pairs of chains.
void RunDualBanks(PhaserCore& core, int n, const double in[2], double bank0[2], double bank1[2])
{
    FirstOrderStage* l0 = core.stage[0][0];
    FirstOrderStage* r0 = core.stage[1][0];
    FirstOrderStage* l1 = core.stage[0][1];
    FirstOrderStage* r1 = core.stage[1][1];
    SignalPair a = {in[0], in[1]};
    SignalPair b = a;
    for (int i = 0; i < n; ++i) {
        a = LatticeStepPair(l0[i].lattice, r0[i].lattice, a);
        b = LatticeStepPair(l1[i].lattice, r1[i].lattice, b);
    }
    bank0[0] = a[0];
    bank0[1] = a[1];
    bank1[0] = b[0];
    bank1[1] = b[1];
}

struct ChainOutput {
    double out[2];       // what each channel outputs
    double feedback[2];  // what each channel feeds back
};

ChainOutput RunChains(PhaserCore& core, int n, const double in[2], double bankBalance)
{
    double x[2] = {in[0], in[1]};
    switch (core.family) {
    case kPhaserDualBank: {
        double other[2];
        RunDualBanks(core, n, in, x, other);
        const double balance = (bankBalance + 100.0) * 0.005;
        const double y[2] = {(1.0 - balance) * x[0] + balance * other[0],
                             (1.0 - balance) * x[1] + balance * other[1]};
        return {{y[0], y[1]}, {y[0], y[1]}};
    }
    case kPhaserResonant:
        for (int i = 0; i < n; ++i) {
            x[0] = SectionStep(core.section[0][i], x[0]);
            x[1] = SectionStep(core.section[1][i], x[1]);
        }
        return {{x[0], x[1]}, {x[0], x[1]}};
    case kPhaserBarberpole:
        for (int i = 0; i < n; ++i) {
            x[0] += (SectionStep(core.section[0][i], x[0]) - x[0]) * core.barberWeight[0][i];
            x[1] += (SectionStep(core.section[1][i], x[1]) - x[1]) * core.barberWeight[1][i];
        }
        return {{x[0], x[1]}, {x[0], x[1]}};
    default: {
        // OTA feeds back a blend with the middle of the ladder; it still outputs the end.
        const int half = n / 2;
        RunBanks(core.stage[0][0], core.stage[1][0], 0, half, x);
        const double tap[2] = {x[0], x[1]};
        RunBanks(core.stage[0][0], core.stage[1][0], half, n, x);
        if (core.family != kPhaserOtaSweep)
            return {{x[0], x[1]}, {x[0], x[1]}};
        return {{x[0], x[1]}, {0.3 * tap[0] + 0.7 * x[0], 0.3 * tap[1] + 0.7 * x[1]}};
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
    const double driveGain = 4.0 * drive + 1.0;
    const double curve = 9.0 * drive + 1.0;
    // JFET's bias makes the curve asymmetric; subtracting tanh(bias) keeps 0 at 0.
    const double bias = core.family == kPhaserJfetSweep ? 0.12 * drive : 0.0;
    // tanh(+-0) is that same zero, so the common unbiased case skips the call.
    const double biasArgument = bias * curve;
    const double biasTanh =
        drive > 0.0 ? (biasArgument == 0.0 ? biasArgument : std::tanh(biasArgument)) : 0.0;
    const double feedbackAmount = smoothed[kFeedback] * 0.01;
    const double feedbackTone = smoothed[kFeedbackTone] * 0.01;
    const int n = ElementsInUse(core);

    double v[2];
    for (int ch = 0; ch < 2; ++ch) {
        // Input Trim scales only what enters the network; the drive gain follows it.
        v[ch] = inputGain * x[ch] * driveGain;
        if (drive > 0.0)
            v[ch] = (std::tanh((bias + v[ch]) * curve) - biasTanh) / curve;
        v[ch] = GuardSignal(v[ch] + feedbackAmount * fbIn[ch]);
        if (firstSubSample)
            AdvanceRamps(core, ch, n);
    }

    const ChainOutput chain = RunChains(core, n, v, smoothed[kBankBalance]);

    for (int ch = 0; ch < 2; ++ch) {
        const double src = chain.feedback[ch];
        const double lp = FlushTiny((1.0 - toneCoef) * src + toneCoef * core.feedbackToneLp[ch]);
        core.feedbackToneLp[ch] = lp;
        // Positive tone tilts the loop towards highs, negative towards lows.
        const double fb = feedbackTone >= 0.0 ? (src - lp) * feedbackTone + (1.0 - feedbackTone) * src
                                              : (feedbackTone + 1.0) * src - lp * feedbackTone;
        // Flushed like every other memory: otherwise, once the input stops, the loop
        // circulates the smallest denormal forever.
        core.feedback[ch] = FlushTiny(GuardSignal(fb));
        out[ch] = GuardSignal(chain.out[ch]);
    }

    if (core.routing == kRoutingMidSide) {
        const double mid = out[0];
        const double side = out[1];
        out[0] = (mid + side) * kSqrtHalf;
        out[1] = (mid - side) * kSqrtHalf;
    }
}
