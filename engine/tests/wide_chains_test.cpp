#include "engine/engine_state.h"
#include "engine/tests/engine_fixture.h"
#include "engine/wide_chains.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

// Both networks' memories, bit for bit.
void ExpectSameMemories(const PhaserEngine& a, const PhaserEngine& b, int frame)
{
    for (int core = 0; core < 2; ++core) {
        for (int i = 0; i < kMaxStages; ++i) {
            ASSERT_EQ(std::memcmp(a.networks.cores[core].stage[i].state, b.networks.cores[core].stage[i].state,
                                  sizeof a.networks.cores[core].stage[i].state),
                      0)
                << "core " << core << ", stage " << i << ", frame " << frame;
        }
    }
}

}  // namespace

// As a burst dies away through the flush range, the wide road's Dual Bank chains
// must flush their memories exactly as the plain road does, also with a routing
// crossfade running both networks. Below the flush range the output no longer
// shows it, but the memories do: unflushed they would sink into denormals and stay.
TEST(WideChains, DualBankDecayThroughTheFlushRangeMatchesThePlainRoad)
{
    // One network alone, and two when the routing changes as the burst ends.
    for (bool crossfade : {false, true}) {
        SCOPED_TRACE(crossfade ? "crossfade" : "one network");
        ParamSet p = Defaults();
        p[kPhaserType] = kPhaserDualBank;
        p[kStages] = kNumStageChoices - 1;
        p[kFeedback] = 0.0f;  // a quick decay: high, unswept stages without feedback
        p[kCenter] = 8000.0f;
        p[kDepth] = 0.0f;
        p[kStageSpread] = 0.0f;
        p[kBankOffset] = 0.0f;
        PhaserEngineHandle wide = PreparedEngine(p);
        PhaserEngineHandle plain = PreparedEngine(p);
        Stereo in = Noise(8192, 7);
        std::fill(in.left.begin() + 1024, in.left.end(), 0.0f);
        std::fill(in.right.begin() + 1024, in.right.end(), 0.0f);
        for (int start = 0; start < 8192; start += 128) {
            if (crossfade && start == 1024) {
                p[kRouting] = kRoutingMidSide;
                SetEngineParams(wide.get(), p.data());
                SetEngineParams(plain.get(), p.data());
            }
            const Stereo block{{in.left.begin() + start, in.left.begin() + start + 128},
                               {in.right.begin() + start, in.right.begin() + start + 128}};
            EnableWideChains(true);
            const Stereo a = Render(wide.get(), block, 128);
            EnableWideChains(false);
            const Stereo b = Render(plain.get(), block, 128);
            ASSERT_EQ(std::memcmp(a.left.data(), b.left.data(), 128 * sizeof(float)), 0) << start;
            ASSERT_EQ(std::memcmp(a.right.data(), b.right.data(), 128 * sizeof(float)), 0) << start;
            ExpectSameMemories(*wide, *plain, start);
        }
        EnableWideChains(true);
        // The silence really went through the flush: every memory is +0.
        for (const PhaserCore& core : wide->networks.cores)
            for (const StageLanes& stage : core.stage)
                for (double memory : stage.state)
                    EXPECT_EQ(std::bit_cast<uint64_t>(memory), 0u);
    }
}
