// The networks' per-sub-sample work. Every tick is split into what does not depend
// on the feedback loop (routing, drive, ramps), worked out ahead for an input
// sample's four sub-samples, and the loop itself.
#include "engine/core_loop.h"
#include "engine/stage_chains.h"
#include "engine/pair_math.h"
#include "engine/phaser_core.h"
#include "engine/wide_chains.h"
#include "engine/wide_math.h"

#include <cmath>
#include <numbers>

namespace {

using namespace core_loop;

// Steps the coefficient ramps of only the elements in use. Resonant and Barberpole cores step the
// second-order sections of both channels. First-order families use either the wide path or the
// pair steps.
void AdvanceCoreRamps(PhaserCore& core)
{
    const int n = ElementsInUse(core);
    if (core.family >= kPhaserResonant) {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                AdvanceSectionRamp(core.section[ch][i]);
        return;
    }
    if (WideChainsAvailable()) {
        AdvanceStageRampsWide(core);
    } else if (core.family != kPhaserDualBank) {
        // One pair step per stage, starting at the lane of channel 0 and bank 0.
        for (int i = 0; i < n; ++i)
            AdvanceStageRampPair(core.stage[i], StageLane(0, 0));
    } else {
        for (int i = 0; i < n; ++i) {
            // Dual Bank needs a second pair step, starting at bank 1's lane, to cover both banks.
            AdvanceStageRampPair(core.stage[i], StageLane(0, 0));
            AdvanceStageRampPair(core.stage[i], StageLane(0, 1));
        }
    }
}

// Routing, Input Trim and the drive gain of one sub-sample.
SignalPair GainedInput(const PhaserCore& core, const TickSettings& t, const double in[2])
{
    SignalPair x = LoadPair(in);
    // Mono Input feeds the average of the two channels to both sides. Mid-Side rotates with
    // sqrt(1/2) so the transform keeps energy, and CloseLoop turns it back. For example, in {1, 1}
    // gives mid about 1.414 and side 0.
    if (core.routing == kRoutingMonoInput) {
        const double mono = (in[0] + in[1]) * 0.5;
        x = SignalPair{mono, mono};
    } else if (core.routing == kRoutingMidSide) {
        x = SignalPair{(in[0] + in[1]) * kSqrtHalf, (in[0] - in[1]) * kSqrtHalf};
    }
    // Input Trim scales only what enters the network; the drive gain follows it.
    return t.inputGain * x * t.driveGain;
}

// The drive's curve before and after its tanh.
SignalPair DriveArgument(const TickSettings& t, SignalPair v)
{
    // The bias shifts the curve's input, and dividing by curve in DriveResult keeps the
    // small-signal gain near 1. For example, drive 0.5 gives a curve of 5.5.
    return (t.bias + v) * t.curve;
}

SignalPair DriveResult(const TickSettings& t, SignalPair tanh)
{
    return (tanh - t.biasTanh) / t.curve;
}

// Routing, Input Trim and drive of one sub-sample: all outside the loop.
SignalPair DrivenInput(const PhaserCore& core, const TickSettings& t, const double in[2])
{
    const SignalPair v = GainedInput(core, t, in);
    // At zero drive no tanh is taken and the trimmed, routed input passes straight through.
    return t.drive > 0.0 ? DriveResult(t, TanhPair(DriveArgument(t, v))) : v;
}

ChainOutput RunSections(PhaserCore& core, int n, SignalPair x)
{
    // Resonant sections run in series. Barberpole mixes each section's output with its input by
    // that section's weight: a weight of 0 leaves x as it is, and a weight of 1 takes the
    // section's output.
    if (core.family == kPhaserResonant) {
        for (int i = 0; i < n; ++i)
            x = SectionStepPair(core.section[0][i], core.section[1][i], x);
        return {x, x};
    }
    for (int i = 0; i < n; ++i) {
        const SignalPair weight = {core.barberWeight[0][i], core.barberWeight[1][i]};
        x += (SectionStepPair(core.section[0][i], core.section[1][i], x) - x) * weight;
    }
    return {x, x};
}

ChainOutput RunChains(PhaserCore& core, const TickSettings& t, SignalPair v)
{
    const int n = ElementsInUse(core);
    // Families without stage chains, the second-order ones, run their sections instead.
    if (!HasStageChains(core))
        return RunSections(core, n, v);
    StageChains chains;
    AddStageChains(core, core, chains);
    SignalPair x[2] = {v, v};
    SignalPair tap[2];
    if (chains.count == 2) {
        RunStageChains<2>(chains, n, false, x, tap);
        return FinishStageChains<2>(core, t, x, tap);
    }
    // A single chain is either a single bank or one bank of a core; the flag marks OTA Sweep for
    // the chain runner.
    RunStageChains<1>(chains, n, core.family == kPhaserOtaSweep, x, tap);
    return FinishStageChains<1>(core, t, x, tap);
}

// One core's share of DriveSubSamples.
struct DriveJob {
    const PhaserCore& core;
    const TickSettings& t;
    SignalPair* driven;  // [sub-sample]
};

// Routing and drive of the four sub-samples of each core, which the loop does not
// feed: the tanh of every driven lane in one call, as wide as the processor allows.
template <int kCores>
void DriveSubSamples(const DriveJob (&jobs)[kCores], const double in[2][kSubSamples])
{
    // Holds one row per driven core, packed in order. If only the second of two cores is driven,
    // row 0 holds its 8 values, so one TanhOfValues call covers 2 * kSubSamples * driven
    // contiguous values.
    double arguments[kCores][2 * kSubSamples];
    int driven = 0;
    for (const DriveJob& job : jobs) {
        for (int k = 0; k < kSubSamples; ++k) {
            const double x[2] = {in[0][k], in[1][k]};
            job.driven[k] = GainedInput(job.core, job.t, x);
        }
        if (job.t.drive > 0.0) {
            for (int k = 0; k < kSubSamples; ++k)
                StorePair(DriveArgument(job.t, job.driven[k]), &arguments[driven][2 * k]);
            ++driven;
        }
    }
    // When no core is driven, each driven array already holds the gained input.
    if (driven == 0)
        return;
    TanhOfValues(&arguments[0][0], 2 * kSubSamples * driven);
    driven = 0;
    for (const DriveJob& job : jobs) {
        if (job.t.drive > 0.0) {
            for (int k = 0; k < kSubSamples; ++k)
                job.driven[k] = DriveResult(job.t, LoadPair(&arguments[driven][2 * k]));
            ++driven;
        }
    }
}

void DriveSubSamples(const PhaserCore& core, const TickSettings& t, const double in[2][kSubSamples],
                     SignalPair driven[kSubSamples])
{
    DriveSubSamples<1>({{core, t, driven}}, in);
}

} // namespace

TickSettings MakeTickSettings(int family, const double smoothed[kNumParams], double toneCoef,
                              double inputGain)
{
    // Converts percent parameters to fractions. For example, Drive 40 gives drive 0.4, driveGain
    // 2.6 and curve 4.6. For JFET this gives a bias of 0.048 and a bias argument of 0.2208.
    TickSettings t;
    t.crossfeed = smoothed[kCrossfeed] * 0.01;
    t.drive = smoothed[kDrive] * 0.01;
    t.driveGain = 4.0 * t.drive + 1.0;
    t.curve = 9.0 * t.drive + 1.0;
    // JFET's bias makes the curve asymmetric; subtracting tanh(bias) keeps 0 at 0.
    t.bias = family == kPhaserJfetSweep ? 0.12 * t.drive : 0.0;
    // tanh(+-0) is that same zero, so the common unbiased case skips the call.
    const double biasArgument = t.bias * t.curve;
    t.biasTanh = t.drive > 0.0 ? (biasArgument == 0.0 ? biasArgument : Tanh(biasArgument)) : 0.0;
    t.feedbackAmount = smoothed[kFeedback] * 0.01;
    t.feedbackTone = smoothed[kFeedbackTone] * 0.01;
    t.bankBalance = smoothed[kBankBalance];
    t.toneCoef = toneCoef;
    t.inputGain = inputGain;
    return t;
}

void TickCore(PhaserCore& core, const double in[2], double out[2], const TickSettings& t,
              bool firstSubSample)
{
    // The loop input is built from the previous sub-sample's feedback before the ramps move. The
    // ramps advance only on the first sub-sample, once per input sample, and before any chain
    // runs.
    const SignalPair driven = DrivenInput(core, t, in);
    LoopState s = LoadLoop(core);
    const SignalPair v = LoopInput(t, driven, s.feedback);
    if (firstSubSample)
        AdvanceCoreRamps(core);
    StorePair(CloseLoop(core, t, RunChains(core, t, v), s), out);
    StoreLoop(s, core);
}

void TickCore(PhaserCore& core, const double in[2], double out[2],
              const double smoothed[kNumParams], double toneCoef, double inputGain,
              bool firstSubSample)
{
    TickCore(core, in, out, MakeTickSettings(core.family, smoothed, toneCoef, inputGain), firstSubSample);
}

// Runs the four sub-samples of one input sample with the ramps stepped once up front. Stage-chain
// families go to the wide or template paths. Section families loop serially, keeping the loop
// state in locals and storing it once at the end.
void TickCoreSamples(PhaserCore& core, const TickSettings& t, const double in[2][kSubSamples],
                     SignalPair out[kSubSamples])
{
    SignalPair driven[kSubSamples];
    DriveSubSamples(core, t, in, driven);
    AdvanceCoreRamps(core);
    if (HasStageChains(core)) {
        if (StageChainCount(core) == 1 && WideChainsAvailable())
            TickSingleBankWide(core, t, driven, out);
        else if (StageChainCount(core) == 1)
            TickStageCores<1, 0>(core, t, driven, out, core, t, driven, out, core);
        else if (WideChainsAvailable())
            TickDualBankWide(core, t, driven, out);
        else
            TickStageCores<2, 0>(core, t, driven, out, core, t, driven, out, core);
        return;
    }
    LoopState s = LoadLoop(core);
    for (int k = 0; k < kSubSamples; ++k)
        out[k] = CloseLoop(core, t, RunChains(core, t, LoopInput(t, driven[k], s.feedback)), s);
    StoreLoop(s, core);
}

// Runs two cores over the same input, as during a crossfade. It falls back to two separate runs
// when either core lacks stage chains or their element counts differ.
void TickCoreSamplesTogether(PhaserCore& a, const TickSettings& ta, PhaserCore& b, const TickSettings& tb,
                             bool sameRamps, const double in[2][kSubSamples], SignalPair outA[kSubSamples],
                             SignalPair outB[kSubSamples])
{
    if (!HasStageChains(a) || !HasStageChains(b) || ElementsInUse(a) != ElementsInUse(b)) {
        TickCoreSamples(a, ta, in, outA);
        TickCoreSamples(b, tb, in, outB);
        return;
    }
    SignalPair drivenA[kSubSamples];
    SignalPair drivenB[kSubSamples];
    DriveSubSamples<2>({{a, ta, drivenA}, {b, tb, drivenB}}, in);
    // Shared coefficients: b's chains read a's, and b's own are left behind; they are
    // not read again before b is rebuilt.
    AdvanceCoreRamps(a);
    // With sameRamps, b's ramps are not stepped and b reads a's coefficients through coefsB.
    if (!sameRamps)
        AdvanceCoreRamps(b);
    const PhaserCore& coefsB = sameRamps ? a : b;
    // Chain counts are 1 or 2. So 3 means both cores are single-bank, 4 means a single and b dual,
    // 5 means a dual and b single, and 6 means both dual. Without the wide path, the default case
    // handles 6.
    const int layout = 2 * StageChainCount(a) + StageChainCount(b);
    if (layout == 6 && WideChainsAvailable()) {
        TickDualBanksWide(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB);
        return;
    }
    if (layout == 3 && WideChainsAvailable()) {
        TickSingleBanksWide(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB);
        return;
    }
    switch (layout) {
    case 3: TickStageCores<1, 1>(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB); break;
    case 4: TickStageCores<1, 2>(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB); break;
    case 5: TickStageCores<2, 1>(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB); break;
    default: TickStageCores<2, 2>(a, ta, drivenA, outA, b, tb, drivenB, outB, coefsB); break;
    }
}
