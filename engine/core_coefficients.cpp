#include "engine/barberpole_grid.h"
#include "engine/pair_math.h"
#include "engine/pair_trig.h"
#include "engine/phaser_core.h"
#include "engine/wide_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// JFET bends the LFO by tanh(1.4 m), scaled back to +-1.
const double kJfetBendScale = Tanh(1.4);

// What every channel's update needs besides the network itself.
struct SweepInputs {
    double logCenter;   // log2 of Center
    double center;      // Hz
    double depthPercent;  // Depth in %
    double depth;       // Depth * 0.005: LFO swing in octaves per octave of range
    double sweepRange;  // octaves
    double spread;      // octaves
    double q;
    double bankOffset;  // octaves
    double envelopeOffset;
    double rate;        // oversampled rate F
    double upper;       // highest centre: min(0.45 fs, 20 kHz)
};

double ClampCentre(double f, double upper)
{
    // NaN fails the first comparison and lands on 20 Hz.
    if (!(f >= 20.0))
        return 20.0;
    return std::min(f, upper);
}

double StagePosition(int i, int n)
{
    return n < 2 ? 0.0 : static_cast<double>(i) / (n - 1) - 0.5;
}

void SetSectionFromSinCos(SecondOrderSection& section, double sinW, double cosW, const SweepInputs& in, bool immediate)
{
    const double alpha = sinW / (2.0 * in.q);
    SetSectionTarget(section, -cosW, (1.0 - alpha) / (1.0 + alpha), immediate);
}

double SectionAngle(double f, const SweepInputs& in)
{
    return 2.0 * kPi * f / in.rate;
}

// Stage spacing of the single-bank first-order families, relative to Stage Spread.
double SpreadFactor(int family)
{
    switch (family) {
    case kPhaserOtaSweep: return 1.6;
    case kPhaserOpticalSweep: return 1.8;
    default: return 1.0;
    }
}

// Optical Sweep: each centre chases its target with a rise time of 12 ms and a
// fall time of 90 ms, slower for later stages, updated every 16 input samples.
double ApplyOpticalLag(PhaserCore& core, int ch, int i, double f, double rate)
{
    if (!core.firstUpdate) {
        const double lag = core.opticalLag[ch][i];
        const double tau = f > lag ? 0.012 : 0.09;
        f += std::exp(-16.0 / ((1.0 + 0.08 * i) * tau * rate / 4.0)) * (lag - f);
    }
    core.opticalLag[ch][i] = f;
    return f;
}

// Both channels at once: m holds their sweep values. Every lane's octave, then its
// centre, then its coefficient, each step over all lanes as wide as the processor allows.
void UpdateFirstOrderStages(PhaserCore& core, const double m[2], const SweepInputs& in)
{
    const int n = core.stages;
    // [stage][lane]: the lanes in use of each stage, as StageLanes holds them.
    const int lanes = core.family == kPhaserDualBank ? 4 : 2;
    double v[kMaxStages * kStageLanes];
    if (core.family == kPhaserDualBank) {
        // The banks swing in opposite directions, Bank Offset octaves apart.
        for (int bank = 0; bank < 2; ++bank) {
            const double sign = bank == 0 ? 1.0 : -1.0;
            const double offset = bank == 0 ? -0.5 : 0.5;
            for (int ch = 0; ch < 2; ++ch) {
                const double base = in.logCenter + (in.depth * sign * m[ch] + in.envelopeOffset) * in.sweepRange
                                  + offset * in.bankOffset;
                for (int i = 0; i < n; ++i)
                    v[i * lanes + StageLane(ch, bank)] = base + StagePosition(i, n) * in.spread;
            }
        }
    } else {
        const double factor = SpreadFactor(core.family);
        for (int ch = 0; ch < 2; ++ch) {
            const double u = in.logCenter + (in.depth * m[ch] + in.envelopeOffset) * in.sweepRange;
            for (int i = 0; i < n; ++i)
                v[i * lanes + ch] = u + factor * StagePosition(i, n) * in.spread;
        }
    }
    const int count = n * lanes;
    Exp2OfValues(v, count);
    for (int j = 0; j < count; ++j)
        v[j] = ClampCentre(v[j], in.upper);
    if (core.family == kPhaserOpticalSweep) {
        for (int i = 0; i < n; ++i)
            for (int ch = 0; ch < 2; ++ch)
                v[i * lanes + ch] = ApplyOpticalLag(core, ch, i, v[i * lanes + ch], in.rate);
    }
    for (int j = 0; j < count; ++j)
        v[j] = kPi * v[j] / in.rate;
    TanOfValues(v, count);
    for (int i = 0; i < n; ++i) {
        for (int lane = 0; lane < lanes; ++lane) {
            const double t = v[i * lanes + lane];
            SetStageTarget(core.stage[i], lane, (t - 1.0) / (t + 1.0), core.firstUpdate);
        }
    }
}

// 2^x of each section's value in place, over the widest road; a spare value makes
// the count even.
void Exp2OfSections(double octave[kMaxSections + 1], int n)
{
    if (n % 2 != 0)
        octave[n] = 0.0;
    Exp2OfValues(octave, n + n % 2);
}

void UpdateResonantChannel(PhaserCore& core, int ch, double m, const SweepInputs& in)
{
    const int n = ElementsInUse(core);
    const double u = in.logCenter + (in.depth * m + in.envelopeOffset) * in.sweepRange;
    double octave[kMaxSections + 1];
    for (int i = 0; i < n; ++i)
        octave[i] = u + StagePosition(i, n) * in.spread;
    Exp2OfSections(octave, n);
    for (int i = 0; i < n; i += 2) {
        const int next = i + 1 < n ? i + 1 : i;
        const double f0 = ClampCentre(octave[i], in.upper);
        const double f1 = ClampCentre(octave[next], in.upper);
        SignalPair sw, cw;
        SinCosPair(SignalPair{SectionAngle(f0, in), SectionAngle(f1, in)}, sw, cw);
        SetSectionFromSinCos(core.section[ch][i], sw[0], cw[0], in, core.firstUpdate);
        if (next != i)
            SetSectionFromSinCos(core.section[ch][next], sw[1], cw[1], in, core.firstUpdate);
    }
}

// Sections sit on a grid of span / n octaves that travels with the position (one
// cycle per octave); each fades in at the bottom of the span and out at the top.
void UpdateBarberpoleChannel(PhaserCore& core, int ch, double position, const SweepInputs& in)
{
    const int n = ElementsInUse(core);
    const double span = std::max(in.sweepRange, 0.5);
    const double q = position / (span / n);
    const double frac = std::isfinite(q) ? q - std::floor(q) : 0.0;
    const int64_t cell = GridCell(q);
    if (core.gridValid[ch])
        ShiftBarberpoleGrid(core.section[ch], kMaxSections, n, core.gridPosition[ch], cell);
    core.gridValid[ch] = true;
    core.gridPosition[ch] = cell;
    double octave[kMaxSections + 1];
    for (int i = 0; i < n; ++i)
        octave[i] = ((i + frac) / n - 0.5) * span + in.envelopeOffset * in.sweepRange;
    Exp2OfSections(octave, n);
    for (int i = 0; i < n; ++i) {
        const double r = (i + frac) / n;
        const double f = ClampCentre(in.center * octave[i], in.upper);
        SignalPair sw, cw;
        SinCosPair(SignalPair{SectionAngle(f, in), kPi * r}, sw, cw);
        const double s = sw[1];
        core.barberWeight[ch][i] = s * s * in.depthPercent * 0.005;
        SecondOrderSection& section = core.section[ch][i];
        // A section that was just cleared takes its coefficients at once.
        SetSectionFromSinCos(section, sw[0], cw[0], in, core.firstUpdate || section.c2 == 1.0);
    }
}

} // namespace

void UpdateCoreCoefficients(PhaserCore& core, const double smoothed[kNumParams],
                            const double lfoSmoothed[2], const double barberPosition[2],
                            double envelopeOffset, double oversampledRate)
{
    SweepInputs in;
    in.center = smoothed[kCenter];
    in.logCenter = std::log2(in.center);
    in.depthPercent = smoothed[kDepth];
    in.depth = in.depthPercent * 0.005;
    in.sweepRange = smoothed[kSweepRange];
    in.spread = smoothed[kStageSpread];
    in.q = smoothed[kQ];
    in.bankOffset = smoothed[kBankOffset];
    in.envelopeOffset = envelopeOffset;
    in.rate = oversampledRate;
    in.upper = std::min(0.1125 * oversampledRate, 20000.0);

    double m[2] = {lfoSmoothed[0], lfoSmoothed[1]};
    if (core.family == kPhaserJfetSweep) {
        const SignalPair bent = TanhPair(1.4 * SignalPair{m[0], m[1]}) / kJfetBendScale;
        m[0] = bent[0];
        m[1] = bent[1];
    }
    for (int ch = 0; ch < 2 && core.family >= kPhaserResonant; ++ch) {
        if (core.family == kPhaserResonant)
            UpdateResonantChannel(core, ch, m[ch], in);
        else
            UpdateBarberpoleChannel(core, ch, barberPosition[ch], in);
    }
    if (core.family < kPhaserResonant)
        UpdateFirstOrderStages(core, m, in);
    core.firstUpdate = false;
}
