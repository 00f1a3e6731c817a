// Cost of the 4x oversampling round trip (up, wire, down and allpass) per stereo
// input sample, sample by sample and in blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/oversampler.h"
#include "engine/wide_chains.h"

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
// products fall into the denormal range), range(2) 1 for the AVX2 road where the
// processor has it, 0 for the four-lane road; items are stereo input samples.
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
    EnableWideChains(state.range(2) != 0);
    for (auto _ : state) {
        for (ChannelFilters& c : channels) {
            UpsampleBlock(c.up119, c.up51, input.data(), frames, sub.data());
            DownsampleBlock(c.down35, c.down79, c.allpass, sub.data(), frames, out.data());
            benchmark::DoNotOptimize(out.data());
        }
    }
    EnableWideChains(true);
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_OversamplerBlockRoundTrip)->ArgsProduct({{1, 16, 64, 512}, {0, -37}, {1, 0}});

} // namespace
