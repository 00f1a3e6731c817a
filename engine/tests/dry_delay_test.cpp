/*
 * Checks that DelayDry, given a caller-owned line of kLatencySamples floats and a running index,
 * returns each input exactly kLatencySamples calls later and zero until then.
 */
#include "engine/dry_delay.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(DryDelayTest, DelaysByExactlyTheLatency)
{
    float line[kLatencySamples] = {};
    std::uint64_t index = 0;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-64.0f, 64.0f);
    std::vector<float> in;
    for (int i = 0; i < 1000; ++i) {
        in.push_back(sample(random));
        const float out = DelayDry(line, index, in.back());
        if (i < kLatencySamples)
            ASSERT_EQ(out, 0.0f) << i;
        else
            ASSERT_EQ(out, in[i - kLatencySamples]) << i;
        // After every call the index must still point inside the line.
        ASSERT_LT(index, static_cast<std::uint64_t>(kLatencySamples));
    }
}

} // namespace
