#include "engine/oversampler.h"
#include "engine/wide_chains.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::uint32_t Bits(float v)
{
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Filters {
    HalfbandFir up119{}, up51{}, down35{}, down79{};
    float allpass[2] = {};
};

// The last 256 values pushed into one filter at its own rate, stuffed zeros included.
struct Ring {
    float history[256] = {};
    std::uint64_t index = 0;
};

struct ReferenceFilters {
    Ring up119, up51, down35, down79;
    float allpass[2] = {};
};

// Mixed material in runs of run values: noise, full-scale steps, silence, signed
// zeros and values down in the denormal range.
std::vector<float> Material(int count, unsigned seed, int run)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-64.0f, 64.0f);
    std::vector<float> v(count);
    for (int i = 0; i < count; ++i) {
        switch ((i / run) % 5) {
        case 0: v[i] = noise(random); break;
        case 1: v[i] = 0.0f; break;
        case 2: v[i] = (i % 2 == 0) ? -0.0f : 1e-40f * noise(random); break;
        case 3: v[i] = (i / 13) % 2 == 0 ? 64.0f : -64.0f; break;
        default: v[i] = noise(random) * 1e-30f; break;
        }
    }
    return v;
}

// One filter tick as written out: push, then every tap of the table in order, the
// zero taps included, summed in single precision.
template <std::size_t N>
float FullTick(Ring& ring, float x, const std::array<float, N>& taps)
{
    ring.history[ring.index & 255] = FlushFilterMemory(x);
    float acc = 0.0f;
    for (std::size_t k = 0; k < N; ++k)
        acc = acc + taps[k] * ring.history[(ring.index - k) & 255];
    ++ring.index;
    return acc;
}

// The oversampler spelt out as plain filter ticks, zeros stuffed and every output
// computed.
void ReferenceUp(ReferenceFilters& f, float x, float sub[4])
{
    const float u0 = FullTick(f.up119, x, kHalfbandTaps119);
    const float u1 = FullTick(f.up119, 0.0f, kHalfbandTaps119);
    sub[0] = 2.0f * FullTick(f.up51, 2.0f * u0, kHalfbandTaps51);
    sub[1] = 2.0f * FullTick(f.up51, 0.0f, kHalfbandTaps51);
    sub[2] = 2.0f * FullTick(f.up51, 2.0f * u1, kHalfbandTaps51);
    sub[3] = 2.0f * FullTick(f.up51, 0.0f, kHalfbandTaps51);
}

float ReferenceDown(ReferenceFilters& f, const float w[4])
{
    const float d0 = FullTick(f.down35, w[0], kHalfbandTaps35);
    FullTick(f.down35, w[1], kHalfbandTaps35);
    const float d2 = FullTick(f.down35, w[2], kHalfbandTaps35);
    FullTick(f.down35, w[3], kHalfbandTaps35);
    const float e = FullTick(f.down79, d0, kHalfbandTaps79);
    FullTick(f.down79, d2, kHalfbandTaps79);
    const float y = f.allpass[0] - 0.2f * e + 0.2f * f.allpass[1];
    f.allpass[0] = FlushFilterMemory(e);
    f.allpass[1] = FlushFilterMemory(y);
    return y;
}

// Odd block sizes, sizes around the internal chunk, and single samples in between
// through the sample-by-sample functions, all on the same state, against the
// reference run of the same material.
void ExpectBlocksMatch(const std::vector<float>& x, const std::vector<float>& wet, const std::vector<float>& refSub,
                       const std::vector<float>& refOut, const ReferenceFilters& reference)
{
    const int total = static_cast<int>(x.size());
    const int sizes[] = {1, 7, 64, 65, 512, 3, 0, 128, 63, 200, 10, 13, 30, 23, 2, 57, 61, 29, 5};
    Filters block;
    std::vector<float> sub(4 * total);
    std::vector<float> out(total);
    int done = 0;
    for (int round = 0; done < total; ++round) {
        int n = std::min(sizes[round % std::size(sizes)], total - done);
        UpsampleBlock(block.up119, block.up51, &x[done], n, &sub[4 * done]);
        DownsampleBlock(block.down35, block.down79, block.allpass, &wet[4 * done], n, &out[done]);
        done += n;
        if (round % 3 == 2 && done < total) {
            UpsampleFourTimes(block.up119, block.up51, x[done], &sub[4 * done]);
            out[done] = DownsampleFourTimes(block.down35, block.down79, block.allpass, &wet[4 * done]);
            ++done;
        }
    }
    for (int i = 0; i < 4 * total; ++i)
        ASSERT_EQ(Bits(sub[i]), Bits(refSub[i])) << "sub-sample " << i;
    for (int i = 0; i < total; ++i)
        ASSERT_EQ(Bits(out[i]), Bits(refOut[i])) << "sample " << i;
    EXPECT_EQ(Bits(block.allpass[0]), Bits(reference.allpass[0]));
    EXPECT_EQ(Bits(block.allpass[1]), Bits(reference.allpass[1]));
}

// Both roads of the block sums: eight lanes where the processor allows it, and four.
TEST(OversamplerBlockTest, BlocksAndSamplesMatchThePlainFilterTicksBitForBit)
{
    const int total = 3000;
    // Silences long enough for the allpass to decay past the flush threshold.
    const std::vector<float> x = Material(total, 11, 97);
    const std::vector<float> wet = Material(4 * total, 12, 4 * 97);

    ReferenceFilters reference;
    std::vector<float> refSub(4 * total);
    std::vector<float> refOut(total);
    for (int i = 0; i < total; ++i) {
        ReferenceUp(reference, x[i], &refSub[4 * i]);
        refOut[i] = ReferenceDown(reference, &wet[4 * i]);
    }
    for (bool wide : {true, false}) {
        SCOPED_TRACE(wide ? "wide road" : "four-lane road");
        EnableWideChains(wide);
        ExpectBlocksMatch(x, wet, refSub, refOut, reference);
    }
    EnableWideChains(true);
}

} // namespace
