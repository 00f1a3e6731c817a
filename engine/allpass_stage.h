// First-order allpass stages and second-order allpass sections in lattice form,
// with their 64-step coefficient ramps. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>

// Keeps every lattice strictly inside the unit circle.
inline constexpr double kMaxLatticeCoefficient = 0.9999999999995;

// A coefficient update ramps over 64 oversampled steps, 16 input samples.
inline constexpr int32_t kCoefficientRampSteps = 64;

// One lattice: transfer function (k + z^-1) / (1 + k z^-1), with c = sqrt(1 - k^2).
struct LatticeState {
    double state;
    double k;
    double c;
};

struct FirstOrderStage {
    LatticeState lattice{0.0, 0.0, 1.0};
    double kTarget = 0.0;
    double kStep = 0.0;
    int32_t remaining = 0;  // ramp steps left, 0..64
};

// Two nested lattices: the inner one (k1 = -cos of the centre angle) sits in the
// delay path of the outer one (k2 sets the bandwidth).
struct SecondOrderSection {
    LatticeState inner{0.0, 0.0, 1.0};
    double outerState = 0.0;
    double k2 = 0.0;
    double c2 = 1.0;
    double k2Target = 0.0;
    double k1Target = 0.0;
    double k1Step = 0.0;
    double k2Step = 0.0;
    int32_t remaining = 0;  // ramp steps left, 0..64
};

inline void SetLatticeCoefficient(LatticeState& lattice, double k)
{
    if (std::isnan(k))
        k = 0.0;
    k = std::clamp(k, -kMaxLatticeCoefficient, kMaxLatticeCoefficient);
    lattice.k = k;
    lattice.c = std::sqrt(std::max(0.0, 1.0 - k * k));
}

inline double LatticeStep(LatticeState& lattice, double x)
{
    const double y = lattice.c * lattice.state + lattice.k * x;
    lattice.state = FlushTiny(lattice.c * x - lattice.k * lattice.state);
    return y;
}

// LatticeStep of two lattices, one per lane (typically left and right).
inline SignalPair LatticeStepPair(LatticeState& a, LatticeState& b, SignalPair x)
{
    const SignalPair c = {a.c, b.c};
    const SignalPair k = {a.k, b.k};
    const SignalPair state = {a.state, b.state};
    const SignalPair y = c * state + k * x;
    const SignalPair next = FlushTinyPair(c * x - k * state);
    a.state = next[0];
    b.state = next[1];
    return y;
}

inline void SetSectionBandwidth(SecondOrderSection& section, double k2)
{
    section.k2 = k2;
    section.c2 = std::sqrt(std::max(0.0, 1.0 - k2 * k2));
}

inline double SectionStep(SecondOrderSection& section, double x)
{
    const double u = section.c2 * x - section.k2 * section.outerState;
    const double v = LatticeStep(section.inner, u);
    const double y = section.k2 * x + section.c2 * section.outerState;
    section.outerState = FlushTiny(v);
    return y;
}

// SectionStep of two sections, one per lane.
inline SignalPair SectionStepPair(SecondOrderSection& a, SecondOrderSection& b, SignalPair x)
{
    const SignalPair k2 = {a.k2, b.k2};
    const SignalPair c2 = {a.c2, b.c2};
    const SignalPair outer = {a.outerState, b.outerState};
    const SignalPair u = c2 * x - k2 * outer;
    const SignalPair v = LatticeStepPair(a.inner, b.inner, u);
    const SignalPair y = k2 * x + c2 * outer;
    const SignalPair next = FlushTinyPair(v);
    a.outerState = next[0];
    b.outerState = next[1];
    return y;
}

// Sets the coefficient at once (immediate) or starts a 64-step ramp towards it.
inline void SetStageTarget(FirstOrderStage& stage, double k, bool immediate)
{
    if (immediate) {
        SetLatticeCoefficient(stage.lattice, k);
        stage.kTarget = stage.lattice.k;
        stage.kStep = 0.0;
        stage.remaining = 0;
        return;
    }
    stage.kTarget = k;
    stage.kStep = (k - stage.lattice.k) / kCoefficientRampSteps;
    stage.remaining = kCoefficientRampSteps;
}

inline void SetSectionTarget(SecondOrderSection& section, double k1, double k2, bool immediate)
{
    if (immediate) {
        SetLatticeCoefficient(section.inner, k1);
        SetSectionBandwidth(section, k2);
        section.k1Target = section.inner.k;
        section.k2Target = k2;
        section.k1Step = 0.0;
        section.k2Step = 0.0;
        section.remaining = 0;
        return;
    }
    section.k1Target = k1;
    section.k2Target = k2;
    section.k1Step = (k1 - section.inner.k) / kCoefficientRampSteps;
    section.k2Step = (k2 - section.k2) / kCoefficientRampSteps;
    section.remaining = kCoefficientRampSteps;
}

// Four ramp steps at once: called on the first of the four oversampled
// sub-samples of an input sample.
inline void AdvanceStageRamp(FirstOrderStage& stage)
{
    if (stage.remaining == 0)
        return;
    const int32_t n = std::min<int32_t>(4, stage.remaining);
    stage.remaining -= n;
    SetLatticeCoefficient(stage.lattice,
                          stage.remaining == 0 ? stage.kTarget : stage.lattice.k + n * stage.kStep);
}

inline void AdvanceSectionRamp(SecondOrderSection& section)
{
    if (section.remaining == 0)
        return;
    const int32_t n = std::min<int32_t>(4, section.remaining);
    section.remaining -= n;
    if (section.remaining == 0) {
        SetLatticeCoefficient(section.inner, section.k1Target);
        SetSectionBandwidth(section, section.k2Target);
        return;
    }
    SetLatticeCoefficient(section.inner, section.inner.k + n * section.k1Step);
    SetSectionBandwidth(section, section.k2 + n * section.k2Step);
}

// AdvanceStageRamp of two stages at once, the square roots side by side. Stages
// of one network get their targets together, so their ramps are nearly always in
// step; when not, each goes its own way.
inline void AdvanceStageRampPair(FirstOrderStage& a, FirstOrderStage& b)
{
    if (a.remaining != b.remaining) {
        AdvanceStageRamp(a);
        AdvanceStageRamp(b);
        return;
    }
    if (a.remaining == 0)
        return;
    const int32_t n = std::min<int32_t>(4, a.remaining);
    a.remaining -= n;
    b.remaining -= n;
    SignalPair k = a.remaining == 0 ? SignalPair{a.kTarget, b.kTarget}
                                     : SignalPair{a.lattice.k, b.lattice.k} +
                                           static_cast<double>(n) * SignalPair{a.kStep, b.kStep};
    // SetLatticeCoefficient per lane.
    k = k != k ? SignalPair{0.0, 0.0} : k;
    k = k < -kMaxLatticeCoefficient ? SignalPair{-kMaxLatticeCoefficient, -kMaxLatticeCoefficient}
                                    : (kMaxLatticeCoefficient < k
                                           ? SignalPair{kMaxLatticeCoefficient, kMaxLatticeCoefficient}
                                           : k);
    const SignalPair square = 1.0 - k * k;
    const SignalPair radicand = 0.0 < square ? square : SignalPair{0.0, 0.0};
    const SignalPair c = (SignalPair)_mm_sqrt_pd((__m128d)radicand);
    a.lattice.k = k[0];
    b.lattice.k = k[1];
    a.lattice.c = c[0];
    b.lattice.c = c[1];
}
