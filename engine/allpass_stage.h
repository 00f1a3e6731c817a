// First-order allpass stages and second-order allpass sections in lattice form,
// with their 64-step coefficient ramps. Audio thread only.
#pragma once

#include "engine/signal_guards.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Stage i of a first-order network for both channels and up to two banks, side by
// side in lanes 2 * bank + channel so that pairs of lanes are worked as one. Each
// lane is one lattice with its 64-step ramp, with the arithmetic of LatticeStep
// and SetLatticeCoefficient.
inline constexpr int kStageLanes = 4;

struct alignas(32) StageLanes {
    double state[kStageLanes] = {};
    double k[kStageLanes] = {};
    double c[kStageLanes] = {1.0, 1.0, 1.0, 1.0};
    double kTarget[kStageLanes] = {};
    double kStep[kStageLanes] = {};
    int32_t remaining[kStageLanes] = {};  // ramp steps left, 0..64
};

inline constexpr int StageLane(int channel, int bank)
{
    return 2 * bank + channel;
}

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

// Sets a lane's coefficient at once (immediate) or starts a 64-step ramp towards it.
inline void SetStageTarget(StageLanes& stage, int lane, double k, bool immediate)
{
    if (immediate) {
        LatticeState lattice{stage.state[lane], 0.0, 1.0};
        SetLatticeCoefficient(lattice, k);
        stage.k[lane] = lattice.k;
        stage.c[lane] = lattice.c;
        stage.kTarget[lane] = lattice.k;
        stage.kStep[lane] = 0.0;
        stage.remaining[lane] = 0;
        return;
    }
    stage.kTarget[lane] = k;
    stage.kStep[lane] = (k - stage.k[lane]) / kCoefficientRampSteps;
    stage.remaining[lane] = kCoefficientRampSteps;
}

// Whether two stages hold the same coefficients, targets and ramps, bit for bit:
// the bytes of the fields from k to the end of remaining, which lie side by side
// without padding.
inline bool SameStageCoefficients(const StageLanes& a, const StageLanes& b)
{
    constexpr size_t first = offsetof(StageLanes, k);
    constexpr size_t end = offsetof(StageLanes, remaining) + sizeof(StageLanes::remaining);
    static_assert(end - first == 4 * sizeof(StageLanes::k) + sizeof(StageLanes::remaining), "no padding");
    return std::memcmp(reinterpret_cast<const char*>(&a) + first, reinterpret_cast<const char*>(&b) + first,
                       end - first) == 0;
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
inline void AdvanceStageRamp(StageLanes& stage, int lane)
{
    if (stage.remaining[lane] == 0)
        return;
    const int32_t n = std::min<int32_t>(4, stage.remaining[lane]);
    stage.remaining[lane] -= n;
    LatticeState lattice{stage.state[lane], stage.k[lane], stage.c[lane]};
    SetLatticeCoefficient(lattice, stage.remaining[lane] == 0 ? stage.kTarget[lane]
                                                              : lattice.k + n * stage.kStep[lane]);
    stage.k[lane] = lattice.k;
    stage.c[lane] = lattice.c;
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

inline SignalPair LoadLanes(const double* v)
{
    SignalPair p;
    std::memcpy(&p, v, sizeof p);
    return p;
}

inline void StoreLanes(SignalPair p, double* v)
{
    std::memcpy(v, &p, sizeof p);
}

// AdvanceStageRamp of lanes lane and lane + 1 at once, the square roots side by
// side. The lanes of a stage get their targets together, so their ramps are nearly
// always in step; when not, each goes its own way.
[[gnu::always_inline]] inline void AdvanceStageRampPair(StageLanes& stage, int lane)
{
    const int32_t remaining = stage.remaining[lane];
    if (remaining != stage.remaining[lane + 1]) {
        AdvanceStageRamp(stage, lane);
        AdvanceStageRamp(stage, lane + 1);
        return;
    }
    if (remaining == 0)
        return;
    const int32_t n = std::min<int32_t>(4, remaining);
    stage.remaining[lane] = remaining - n;
    stage.remaining[lane + 1] = remaining - n;
    SignalPair k = remaining == n ? LoadLanes(stage.kTarget + lane)
                                  : LoadLanes(stage.k + lane) + static_cast<double>(n) * LoadLanes(stage.kStep + lane);
    // SetLatticeCoefficient per lane. Inside the circle, where ramps between
    // clamped targets stay, the clamps and the radicand's floor change nothing.
    SignalPair radicand = 1.0 - k * k;
    if (__builtin_expect(!BothLanes(MagnitudePair(k) <= kMaxLatticeCoefficient), 0)) {
        k = k != k ? SignalPair{0.0, 0.0} : k;
        k = k < -kMaxLatticeCoefficient ? SignalPair{-kMaxLatticeCoefficient, -kMaxLatticeCoefficient}
                                        : (kMaxLatticeCoefficient < k
                                               ? SignalPair{kMaxLatticeCoefficient, kMaxLatticeCoefficient}
                                               : k);
        const SignalPair square = 1.0 - k * k;
        radicand = 0.0 < square ? square : SignalPair{0.0, 0.0};
    }
    StoreLanes(k, stage.k + lane);
    StoreLanes((SignalPair)_mm_sqrt_pd((__m128d)radicand), stage.c + lane);
}

// LatticeStep of two lanes, given where their state, k and c sit.
inline SignalPair LatticeStepLanes(double* state, const double* k, const double* c, SignalPair x)
{
    const SignalPair cs = LoadLanes(c);
    const SignalPair ks = LoadLanes(k);
    const SignalPair s = LoadLanes(state);
    const SignalPair y = cs * s + ks * x;
    StoreLanes(FlushTinyPair(cs * x - ks * s), state);
    return y;
}
