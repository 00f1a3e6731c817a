// Cost of the 4x oversampling round trip (up, wire, down and allpass) per stereo
// input sample, sample by sample and in blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/oversampler.h"

namespace {

struct ChannelFilters {
    HalfbandFir up119{}, up51{}, down35{}, down79{};
    float allpass[2] = {};
};

void BM_OversamplerRoundTripPerStereoSample(benchmark::State& state)
{
    std::vector<float> input(4096);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (float& x : input)
        x = sample(random);
    ChannelFilters channels[2];
    std::size_t i = 0;
    for (auto _ : state) {
        const float x = input[i++ & 4095];
        for (ChannelFilters& c : channels) {
            float sub[4];
            UpsampleFourTimes(c.up119, c.up51, x, sub);
            benchmark::DoNotOptimize(DownsampleFourTimes(c.down35, c.down79, c.allpass, sub));
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OversamplerRoundTripPerStereoSample);

// range(0) frames per block, range(1) the input's peak level as a power of ten
// (0 full scale, -37 just above the smallest normal float, where the filters'
// products fall into the denormal range), range(2) the widest lanes the block sums
// may use (16 AVX-512, 8 AVX2, 4), as far as the processor has them; items are
// stereo input samples.
void BM_OversamplerBlockRoundTrip(benchmark::State& state)
{
    const int frames = static_cast<int>(state.range(0));
    const float peak = std::pow(10.0f, static_cast<float>(state.range(1)));
    std::vector<float> input(frames);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> sample(-peak, peak);
    for (float& x : input)
        x = sample(random);
    std::vector<float> sub(4 * frames);
    std::vector<float> out(frames);
    ChannelFilters channels[2];
    LimitOversamplerLanes(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        for (ChannelFilters& c : channels) {
            UpsampleBlock(c.up119, c.up51, input.data(), frames, sub.data());
            DownsampleBlock(c.down35, c.down79, c.allpass, sub.data(), frames, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    LimitOversamplerLanes(16);
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_OversamplerBlockRoundTrip)->ArgsProduct({{1, 16, 64, 512}, {0, -37}, {16, 8, 4}});

// Each half of the round trip alone, on the 64-frame blocks the engine runs:
// range(0) 0 up, 1 down, range(1) the widest lanes as above; items are stereo
// input samples.
void BM_OversamplerBlockHalf(benchmark::State& state)
{
    constexpr int kFrames = 64;
    std::vector<float> input(4 * kFrames);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    for (float& x : input)
        x = sample(random);
    std::vector<float> out(4 * kFrames);
    ChannelFilters channels[2];
    LimitOversamplerLanes(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        for (ChannelFilters& c : channels) {
            if (state.range(0) == 0)
                UpsampleBlock(c.up119, c.up51, input.data(), kFrames, out.data());
            else
                DownsampleBlock(c.down35, c.down79, c.allpass, input.data(), kFrames, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    LimitOversamplerLanes(16);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_OversamplerBlockHalf)->ArgsProduct({{0, 1}, {16, 8, 4}});

} // namespace
