/*
 * Runs the first-order lattice networks with AVX2 vectors of four doubles, with both channels of
 * both banks of a stage in one vector. AdvanceStageRampsWide moves each stage's k along its ramp
 * and sets c = sqrt(1 - k²). The Tick functions then run kSubSamples sub-samples, each taking the
 * loop input, stepping it through every stage in order, mixing the banks and closing the loop.
 * TickWide serves one or two Dual Bank cores, while single-bank cores go through TickStageCores.
 */
#include "engine/wide_chains.h"

#include "engine/core_loop.h"
#include "engine/stage_chains.h"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cstddef>
#include <cstring>
#include <immintrin.h>

namespace {

using namespace core_loop;

// Lanes: bank 0 left, bank 0 right, bank 1 left, bank 1 right, as in StageLanes.
typedef double SignalQuad __attribute__((vector_size(32)));
typedef long long QuadMask __attribute__((vector_size(32)));

bool ProcessorHasAvx2()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

// Counted in doubles: kStride moves a pointer from one stage's StageLanes to the next, and adding
// kK or kC reaches that stage's four k or four c values.
constexpr int kStride = sizeof(StageLanes) / sizeof(double);
constexpr int kK = offsetof(StageLanes, k) / sizeof(double);
constexpr int kC = offsetof(StageLanes, c) / sizeof(double);

[[gnu::always_inline]] __attribute__((target("avx2"))) inline SignalQuad LoadQuad(const double* v)
{
    SignalQuad q;
    std::memcpy(&q, v, sizeof q);
    return q;
}

// FlushTinyPair per lane.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline SignalQuad FlushTinyQuad(SignalQuad v)
{
    // Clearing the sign bit gives each lane's magnitude. A lane survives only if it is above
    // kFlushThreshold and at most DBL_MAX. NaN fails both tests and infinity fails the second, so
    // those lanes, and tiny ones of either sign, become all-zero bits, that is +0.0. A true
    // comparison gives all ones, so the AND passes kept lanes unchanged.
    const QuadMask bits = (QuadMask)v;
    const SignalQuad magnitude = (SignalQuad)(bits & 0x7fffffffffffffffll);
    const QuadMask keep = (magnitude > kFlushThreshold) & (magnitude <= DBL_MAX);
    return (SignalQuad)(bits & keep);
}

// LatticeStepLanes over all four lanes of a stage with its k and c given.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline SignalQuad LatticeStepQuadWith(double* state,
                                                                                             SignalQuad c,
                                                                                             SignalQuad k,
                                                                                             SignalQuad x)
{
    const SignalQuad s = LoadQuad(state);
    // Per lane, the output is c·s + k·x and the new state is c·x - k·s; with k = 0.6, c = 0.8, s =
    // 1 and x = 0 the output is 0.8 and the state becomes -0.6.
    const SignalQuad y = c * s + k * x;
    const SignalQuad next = FlushTinyQuad(c * x - k * s);
    std::memcpy(state, &next, sizeof next);
    return y;
}

// LatticeStepLanes over all four lanes of a stage, its k and c read from coef.
[[gnu::always_inline]] __attribute__((target("avx2"))) inline SignalQuad LatticeStepQuad(double* state,
                                                                                         const double* coef,
                                                                                         SignalQuad x)
{
    return LatticeStepQuadWith(state, LoadQuad(coef + kC), LoadQuad(coef + kK), x);
}

// AdvanceStageRampPair over all four lanes of each stage in use.
__attribute__((target("avx2"))) void AdvanceDualBankRamps(PhaserCore& core)
{
    const int n = ElementsInUse(core);
    for (int i = 0; i < n; ++i) {
        StageLanes& stage = core.stage[i];
        // The vector path needs one ramp count shared by all four lanes; otherwise the stage falls
        // back to AdvanceStageRampPair on StageLane(0, 0) and StageLane(0, 1).
        const int32_t remaining = stage.remaining[0];
        if (remaining != stage.remaining[1] || remaining != stage.remaining[2] || remaining != stage.remaining[3]) {
            AdvanceStageRampPair(stage, StageLane(0, 0));
            AdvanceStageRampPair(stage, StageLane(0, 1));
            continue;
        }
        if (remaining == 0)
            continue;
        // At most four steps per call. With remaining 6, k becomes k + 4·kStep and remaining
        // becomes 2. The next call takes 2 steps, which equals remaining, so k is set to kTarget
        // exactly, and later calls skip the stage at zero.
        const int32_t steps = std::min<int32_t>(4, remaining);
        for (int32_t& r : stage.remaining)
            r = remaining - steps;
        SignalQuad k = remaining == steps ? LoadQuad(stage.kTarget)
                                          : LoadQuad(stage.k) + static_cast<double>(steps) * LoadQuad(stage.kStep);
        // SetLatticeCoefficient per lane; inside the circle the clamps change nothing.
        const SignalQuad magnitude = (SignalQuad)((QuadMask)k & 0x7fffffffffffffffll);
        SignalQuad radicand = 1.0 - k * k;
        // movemask gives one bit per lane whose |k| is within kMaxLatticeCoefficient, so 15 when
        // all four are. NaN fails that comparison, so any NaN or out-of-range lane takes this
        // branch.
        if (__builtin_expect(_mm256_movemask_pd((__m256d)(magnitude <= kMaxLatticeCoefficient)) != 15, 0)) {
            const SignalQuad zero = {0.0, 0.0, 0.0, 0.0};
            const SignalQuad low = zero - kMaxLatticeCoefficient;
            const SignalQuad high = zero + kMaxLatticeCoefficient;
            // Only NaN is unequal to itself, so NaN lanes become 0 before the clamp to
            // ±kMaxLatticeCoefficient; the radicand is then recomputed and floored at 0.
            k = k != k ? zero : k;
            k = k < -kMaxLatticeCoefficient ? low : (kMaxLatticeCoefficient < k ? high : k);
            const SignalQuad square = 1.0 - k * k;
            radicand = 0.0 < square ? square : zero;
        }
        std::memcpy(stage.k, &k, sizeof k);
        // c = sqrt(1 - k²) per lane, so k = 0.6 gives c = 0.8.
        const SignalQuad c = (SignalQuad)_mm256_sqrt_pd((__m256d)radicand);
        std::memcpy(stage.c, &c, sizeof c);
    }
}

template <int kCores>
__attribute__((target("avx2"))) void TickWide(PhaserCore* const cores[], const PhaserCore* const coefs[],
                                              const TickSettings* const t[], const SignalPair* const driven[],
                                              SignalPair* const out[])
{
    const int n = ElementsInUse(*cores[0]);
    double* stages[kCores];
    const double* coef[kCores];
    LoopState loop[kCores];
    for (int c = 0; c < kCores; ++c) {
        stages[c] = cores[c]->stage[0].state;
        coef[c] = coefs[c]->stage[0].state;
        // Loop state is held in locals for the whole tick, and StoreLoop writes it back only after
        // the last sub-sample.
        loop[c] = LoadLoop(*cores[c]);
    }
    // Sharing needs two cores with equal coefficient pointers, as when TickDualBanksWide gets a as
    // coefsB; c and k are then loaded once per stage for both cores.
    const bool sharedCoefs = kCores == 2 && coef[kCores - 1] == coef[0];
    for (int k = 0; k < kSubSamples; ++k) {
        SignalQuad x[kCores];
        for (int c = 0; c < kCores; ++c) {
            const SignalPair v = LoopInput(*t[c], driven[c][k], loop[c].feedback);
            // Lanes 0 and 1 are bank 0 left and right, and lanes 2 and 3 are bank 1, so both banks
            // start from the same loop input.
            x[c] = SignalQuad{v[0], v[1], v[0], v[1]};
        }
        // Networks that share their coefficients load each stage's once.
        if (sharedCoefs) {
            // Stage i is stepped for every core before stage i + 1, and each stage's output
            // becomes the next stage's input.
            for (int i = 0; i < n; ++i) {
                const SignalQuad cq = LoadQuad(coef[0] + i * kStride + kC);
                const SignalQuad kq = LoadQuad(coef[0] + i * kStride + kK);
#pragma GCC unroll 2
                for (int c = 0; c < kCores; ++c)
                    x[c] = LatticeStepQuadWith(stages[c] + i * kStride, cq, kq, x[c]);
            }
        } else {
            for (int i = 0; i < n; ++i) {
#pragma GCC unroll 2
                for (int c = 0; c < kCores; ++c)
                    x[c] = LatticeStepQuad(stages[c] + i * kStride, coef[c] + i * kStride, x[c]);
            }
        }
        for (int c = 0; c < kCores; ++c) {
            const ChainOutput chain =
                DualBankOutput(*t[c], SignalPair{x[c][0], x[c][1]}, SignalPair{x[c][2], x[c][3]});
            // CloseLoop makes the sub-sample's output from the banks' mix and updates the local
            // loop state that the next LoopInput reads.
            out[c][k] = CloseLoop(*cores[c], *t[c], chain, loop[c]);
        }
    }
    for (int c = 0; c < kCores; ++c)
        StoreLoop(loop[c], *cores[c]);
}

} // namespace

// Settled while the module loads, so the audio thread never waits for it.
const bool wide_chains_detail::processorHasAvx2 = ProcessorHasAvx2();
std::atomic<bool> wide_chains_detail::enabled{true};

void EnableWideChains(bool enabled)
{
    wide_chains_detail::enabled.store(enabled, std::memory_order_relaxed);
}

__attribute__((target("avx2"))) void AdvanceStageRampsWide(PhaserCore& core)
{
    // Only Dual Bank uses all four lanes of a stage; other families advance just StageLane(0, 0)
    // of each stage in use.
    if (core.family == kPhaserDualBank) {
        AdvanceDualBankRamps(core);
        return;
    }
    const int n = ElementsInUse(core);
    for (int i = 0; i < n; ++i)
        AdvanceStageRampPair(core.stage[i], StageLane(0, 0));
}

__attribute__((target("avx2"))) void TickSingleBankWide(PhaserCore& core, const TickSettings& settings,
                                                        const SignalPair driven[kSubSamples],
                                                        SignalPair out[kSubSamples])
{
    // The one core fills both slots of TickStageCores and is also its own coefficient source; the
    // two-core form passes 1 as the second template argument.
    TickStageCores<1, 0>(core, settings, driven, out, core, settings, driven, out, core);
}

__attribute__((target("avx2"))) void TickSingleBanksWide(PhaserCore& a, const TickSettings& settingsA,
                                                         const SignalPair drivenA[kSubSamples],
                                                         SignalPair outA[kSubSamples], PhaserCore& b,
                                                         const TickSettings& settingsB,
                                                         const SignalPair drivenB[kSubSamples],
                                                         SignalPair outB[kSubSamples], const PhaserCore& coefsB)
{
    TickStageCores<1, 1>(a, settingsA, drivenA, outA, b, settingsB, drivenB, outB, coefsB);
}

void TickDualBankWide(PhaserCore& core, const TickSettings& settings, const SignalPair driven[kSubSamples],
                      SignalPair out[kSubSamples])
{
    PhaserCore* const cores[] = {&core};
    const PhaserCore* const coefs[] = {&core};
    const TickSettings* const t[] = {&settings};
    const SignalPair* const in[] = {driven};
    SignalPair* const outs[] = {out};
    TickWide<1>(cores, coefs, t, in, outs);
}

void TickDualBanksWide(PhaserCore& a, const TickSettings& settingsA, const SignalPair drivenA[kSubSamples],
                       SignalPair outA[kSubSamples], PhaserCore& b, const TickSettings& settingsB,
                       const SignalPair drivenB[kSubSamples], SignalPair outB[kSubSamples],
                       const PhaserCore& coefsB)
{
    PhaserCore* const cores[] = {&a, &b};
    const PhaserCore* const coefs[] = {&a, &coefsB};
    const TickSettings* const t[] = {&settingsA, &settingsB};
    const SignalPair* const in[] = {drivenA, drivenB};
    SignalPair* const outs[] = {outA, outB};
    TickWide<2>(cores, coefs, t, in, outs);
}
