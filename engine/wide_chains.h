// First-order networks on processors with AVX2: Dual Bank with both channels of
// both banks in one 256-bit vector, the others in three-operand instructions that
// spare the register copies on the loop. The same arithmetic per lane as the
// two-lane road. Audio thread only, except EnableWideChains.
#pragma once

#include "engine/phaser_core.h"

#include <atomic>

namespace wide_chains_detail {
extern const bool processorHasAvx2;  // settled while the module loads
extern std::atomic<bool> enabled;
} // namespace wide_chains_detail

// Whether the wide road is taken: the processor has AVX2 and it is enabled.
inline bool WideChainsAvailable()
{
    return wide_chains_detail::processorHasAvx2 && wide_chains_detail::enabled.load(std::memory_order_relaxed);
}

// On by default; tests turn it off to check that both roads give the same bits.
// Any thread.
void EnableWideChains(bool enabled);

// AdvanceStageRampPair of every lane in use of a first-order core. Only when available.
void AdvanceStageRampsWide(PhaserCore& core);

// The four sub-samples of a single-bank first-order core, its ramps already
// advanced and its inputs driven ([sub-sample]). Only when available.
void TickSingleBankWide(PhaserCore& core, const TickSettings& settings, const SignalPair driven[kSubSamples],
                        SignalPair out[kSubSamples]);

// The same for two such cores with the same stage count, side by side; b's chains
// read their coefficients from coefsB (b, or a when the two share them).
void TickSingleBanksWide(PhaserCore& a, const TickSettings& settingsA, const SignalPair drivenA[kSubSamples],
                         SignalPair outA[kSubSamples], PhaserCore& b, const TickSettings& settingsB,
                         const SignalPair drivenB[kSubSamples], SignalPair outB[kSubSamples],
                         const PhaserCore& coefsB);

// The four sub-samples of a Dual Bank core, its ramps already advanced and its
// inputs driven ([sub-sample]). Only when available.
void TickDualBankWide(PhaserCore& core, const TickSettings& settings, const SignalPair driven[kSubSamples],
                      SignalPair out[kSubSamples]);

// The same for two Dual Bank cores with the same stage count, side by side, with
// coefsB as for TickSingleBanksWide.
void TickDualBanksWide(PhaserCore& a, const TickSettings& settingsA, const SignalPair drivenA[kSubSamples],
                       SignalPair outA[kSubSamples], PhaserCore& b, const TickSettings& settingsB,
                       const SignalPair drivenB[kSubSamples], SignalPair outB[kSubSamples],
                       const PhaserCore& coefsB);
