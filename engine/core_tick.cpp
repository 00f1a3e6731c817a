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
SignalPair RunBanks(FirstOrderStage* left, FirstOrderStage* right, int from, int to, SignalPair x)
{
    for (int i = from; i < to; ++i)
        x = LatticeStepPair(left[i].lattice, right[i].lattice, x);
    return x;
}

// Dual Bank: both banks of both channels, two independent pairs of chains.
void RunDualBanks(PhaserCore& core, int n, SignalPair in, SignalPair& bank0, SignalPair& bank1)
{
    FirstOrderStage* l0 = core.stage[0][0];
    FirstOrderStage* r0 = core.stage[1][0];
    FirstOrderStage* l1 = core.stage[0][1];
    FirstOrderStage* r1 = core.stage[1][1];
    SignalPair a = in;
    SignalPair b = in;
    for (int i = 0; i < n; ++i) {
        a = LatticeStepPair(l0[i].lattice, r0[i].lattice, a);
        b = LatticeStepPair(l1[i].lattice, r1[i].lattice, b);
    }
    bank0 = a;
    bank1 = b;
}

struct ChainOutput {
    SignalPair out;       // what each channel outputs
    SignalPair feedback;  // what each channel feeds back
};

ChainOutput RunChains(PhaserCore& core, int n, SignalPair x, double bankBalance)
{
    switch (core.family) {
    case kPhaserDualBank: {
        SignalPair first;
        SignalPair other;
        RunDualBanks(core, n, x, first, other);
        const double balance = (bankBalance + 100.0) * 0.005;
        const SignalPair y = (1.0 - balance) * first + balance * other;
        return {y, y};
    }
    case kPhaserResonant:
        for (int i = 0; i < n; ++i)
            x = SectionStepPair(core.section[0][i], core.section[1][i], x);
        return {x, x};
    case kPhaserBarberpole:
        for (int i = 0; i < n; ++i) {
            const SignalPair weight = {core.barberWeight[0][i], core.barberWeight[1][i]};
            x += (SectionStepPair(core.section[0][i], core.section[1][i], x) - x) * weight;
        }
        return {x, x};
    default: {
        // OTA feeds back a blend with the middle of the ladder; it still outputs the end.
        const int half = n / 2;
        const SignalPair tap = RunBanks(core.stage[0][0], core.stage[1][0], 0, half, x);
        x = RunBanks(core.stage[0][0], core.stage[1][0], half, n, tap);
        if (core.family != kPhaserOtaSweep)
            return {x, x};
        return {x, 0.3 * tap + 0.7 * x};
    }
    }
}

SignalPair LoadPair(const double v[2])
{
    return SignalPair{v[0], v[1]};
}

void StorePair(SignalPair p, double v[2])
{
    v[0] = p[0];
    v[1] = p[1];
}

} // namespace

TickSettings MakeTickSettings(int family, const double smoothed[kNumParams], double toneCoef,
                              double inputGain)
{
    TickSettings t;
    t.crossfeed = smoothed[kCrossfeed] * 0.01;
    t.drive = smoothed[kDrive] * 0.01;
    t.driveGain = 4.0 * t.drive + 1.0;
    t.curve = 9.0 * t.drive + 1.0;
    // JFET's bias makes the curve asymmetric; subtracting tanh(bias) keeps 0 at 0.
    t.bias = family == kPhaserJfetSweep ? 0.12 * t.drive : 0.0;
    // tanh(+-0) is that same zero, so the common unbiased case skips the call.
    const double biasArgument = t.bias * t.curve;
    t.biasTanh = t.drive > 0.0 ? (biasArgument == 0.0 ? biasArgument : std::tanh(biasArgument)) : 0.0;
    t.feedbackAmount = smoothed[kFeedback] * 0.01;
    t.feedbackTone = smoothed[kFeedbackTone] * 0.01;
    t.bankBalance = smoothed[kBankBalance];
    t.toneCoef = toneCoef;
    t.inputGain = inputGain;
    return t;
}

// Left and right run in the two lanes of pairs, each lane with the scalar arithmetic.
void TickCore(PhaserCore& core, const double in[2], double out[2], const TickSettings& t,
              bool firstSubSample)
{
    SignalPair x = LoadPair(in);
    if (core.routing == kRoutingMonoInput) {
        const double mono = (in[0] + in[1]) * 0.5;
        x = SignalPair{mono, mono};
    } else if (core.routing == kRoutingMidSide) {
        x = SignalPair{(in[0] + in[1]) * kSqrtHalf, (in[0] - in[1]) * kSqrtHalf};
    }

    const SignalPair feedback = LoadPair(core.feedback);
    const SignalPair feedbackSwapped = {core.feedback[1], core.feedback[0]};
    const SignalPair fbIn = feedback * (1.0 - t.crossfeed) + feedbackSwapped * t.crossfeed;
    const int n = ElementsInUse(core);

    // Input Trim scales only what enters the network; the drive gain follows it.
    SignalPair v = t.inputGain * x * t.driveGain;
    if (t.drive > 0.0) {
        const SignalPair shaped = {std::tanh((t.bias + v[0]) * t.curve),
                                   std::tanh((t.bias + v[1]) * t.curve)};
        v = (shaped - t.biasTanh) / t.curve;
    }
    v = GuardSignalPair(v + t.feedbackAmount * fbIn);
    if (firstSubSample) {
        AdvanceRamps(core, 0, n);
        AdvanceRamps(core, 1, n);
    }

    const ChainOutput chain = RunChains(core, n, v, t.bankBalance);

    const SignalPair src = chain.feedback;
    const SignalPair lp = FlushTinyPair((1.0 - t.toneCoef) * src + t.toneCoef * LoadPair(core.feedbackToneLp));
    StorePair(lp, core.feedbackToneLp);
    // Positive tone tilts the loop towards highs, negative towards lows.
    const double tone = t.feedbackTone;
    const SignalPair fb = tone >= 0.0 ? (src - lp) * tone + (1.0 - tone) * src : (tone + 1.0) * src - lp * tone;
    // Flushed like every other memory: otherwise, once the input stops, the loop
    // circulates the smallest denormal forever.
    StorePair(FlushTinyPair(GuardSignalPair(fb)), core.feedback);
    SignalPair y = GuardSignalPair(chain.out);

    if (core.routing == kRoutingMidSide)
        y = SignalPair{(y[0] + y[1]) * kSqrtHalf, (y[0] - y[1]) * kSqrtHalf};
    StorePair(y, out);
}

void TickCore(PhaserCore& core, const double in[2], double out[2],
              const double smoothed[kNumParams], double toneCoef, double inputGain,
              bool firstSubSample)
{
    TickCore(core, in, out, MakeTickSettings(core.family, smoothed, toneCoef, inputGain), firstSubSample);
}
