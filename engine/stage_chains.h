// The chains of first-order stages of one network, or of both networks in a
// crossfade, run stage by stage together so that their latencies overlap. Inline
// throughout, so that each road compiles them for its own instruction set.
// Audio thread only.
#pragma once

#include "engine/core_loop.h"

#include <cstddef>

namespace core_loop {

// Chains of first-order stages, run stage by stage together so their latencies
// overlap: the banks of one core, or the banks of both cores in a crossfade.
struct StageChains {
    StageLanes* stages[4];
    const StageLanes* coefs[4];  // where the chain's k and c are read: its own stages or,
                                 // in a crossfade that shares them, the other core's
    int lane[4];  // the chain's left lane; the right one follows
    int count = 0;  // only the first count entries are set: clearing the rest would
                    // cost a string store on every sample
};

inline bool HasStageChains(const PhaserCore& core)
{
    return core.family < kPhaserResonant;
}

inline int StageChainCount(const PhaserCore& core)
{
    return core.family == kPhaserDualBank ? 2 : 1;
}

inline void AddStageChains(PhaserCore& core, const PhaserCore& coefs, StageChains& chains)
{
    for (int bank = 0; bank < StageChainCount(core); ++bank) {
        chains.stages[chains.count] = core.stage;
        chains.coefs[chains.count] = coefs.stage;
        chains.lane[chains.count] = StageLane(0, bank);
        ++chains.count;
    }
}

// Runs every chain over n stages; with needsTap, tap gets each chain's signal after
// the first half (otherwise its end).
// The signals and stage pointers are kept in locals so that they stay in registers:
// the stores to the stages' memories could otherwise alias them.
template <int kCount>
[[gnu::always_inline]] inline void RunStageChains(const StageChains& chains, int n, bool needsTap,
                                                  SignalPair* io, SignalPair* tap)
{
    double* state[kCount];
    const double* coef[kCount];
    SignalPair x[kCount];
    for (int c = 0; c < kCount; ++c) {
        state[c] = chains.stages[c][0].state + chains.lane[c];
        coef[c] = chains.coefs[c][0].state + chains.lane[c];
        x[c] = io[c];
    }
    constexpr int kStride = sizeof(StageLanes) / sizeof(double);
    constexpr int kK = offsetof(StageLanes, k) / sizeof(double);
    constexpr int kC = offsetof(StageLanes, c) / sizeof(double);
    const auto step = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
#pragma GCC unroll 4
            for (int c = 0; c < kCount; ++c) {
                const double* f = coef[c] + i * kStride;
                x[c] = LatticeStepLanes(state[c] + i * kStride, f + kK, f + kC, x[c]);
            }
        }
    };
    // Only OTA reads the middle of its ladder.
    if (needsTap) {
        step(0, n / 2);
        for (int c = 0; c < kCount; ++c)
            tap[c] = x[c];
        step(n / 2, n);
    } else {
        step(0, n);
        for (int c = 0; c < kCount; ++c)
            tap[c] = x[c];
    }
    for (int c = 0; c < kCount; ++c)
        io[c] = x[c];
}

// A first-order core's output from the ends (x) and half-way signals (tap) of its
// kChains chains: two for Dual Bank, one for the others.
template <int kChains>
[[gnu::always_inline]] inline ChainOutput FinishStageChains(const PhaserCore& core, const TickSettings& t,
                                                           const SignalPair* x, const SignalPair* tap)
{
    if constexpr (kChains == 2)
        return DualBankOutput(t, x[0], x[1]);
    // OTA feeds back a blend with the middle of the ladder; it still outputs the end.
    if (core.family == kPhaserOtaSweep)
        return {x[0], 0.3 * tap[0] + 0.7 * x[0]};
    return {x[0], x[0]};
}


// The four sub-samples of one first-order core with kA chains, or of two with kA
// and kB chains of the same length, whose chains then run together; b's chains
// read their coefficients from coefsB (b itself, or a when the two share them).
template <int kA, int kB>
[[gnu::always_inline]] inline void TickStageCores(PhaserCore& a, const TickSettings& ta, const SignalPair* drivenA,
                                                  SignalPair* outA, PhaserCore& b, const TickSettings& tb,
                                                  const SignalPair* drivenB, SignalPair* outB,
                                                  const PhaserCore& coefsB)
{
    constexpr int kCount = kA + kB;
    StageChains chains;
    AddStageChains(a, a, chains);
    if constexpr (kB > 0)
        AddStageChains(b, coefsB, chains);
    const int n = ElementsInUse(a);
    const bool needsTap = a.family == kPhaserOtaSweep || (kB > 0 && b.family == kPhaserOtaSweep);
    LoopState sa = LoadLoop(a);
    LoopState sb = kB > 0 ? LoadLoop(b) : LoopState{};
    for (int k = 0; k < kSubSamples; ++k) {
        SignalPair x[kCount];
        const SignalPair va = LoopInput(ta, drivenA[k], sa.feedback);
        for (int c = 0; c < kA; ++c)
            x[c] = va;
        if constexpr (kB > 0) {
            const SignalPair vb = LoopInput(tb, drivenB[k], sb.feedback);
            for (int c = kA; c < kCount; ++c)
                x[c] = vb;
        }
        SignalPair tap[kCount];
        RunStageChains<kCount>(chains, n, needsTap, x, tap);
        outA[k] = CloseLoop(a, ta, FinishStageChains<kA>(a, ta, x, tap), sa);
        if constexpr (kB > 0)
            outB[k] = CloseLoop(b, tb, FinishStageChains<kB>(b, tb, x + kA, tap + kA), sb);
    }
    StoreLoop(sa, a);
    if constexpr (kB > 0)
        StoreLoop(sb, b);
}

} // namespace core_loop
