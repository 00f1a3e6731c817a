// The wet filters' chunks against single steps, bit for bit, on both roads, through
// signals that drive the memories into the flush range, onto -0 and out of range.
#include "engine/wet_filters.h"

#include "engine/wide_chains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

uint64_t Bits(double v)
{
    return std::bit_cast<uint64_t>(v);
}

uint32_t FloatBits(float v)
{
    return std::bit_cast<uint32_t>(v);
}

// A signal that changes character every 64 samples, starting with the given kind.
std::vector<double> Signal(int first, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> s;
    for (int segment = 0; segment < 45; ++segment) {
        for (int i = 0; i < 64; ++i) {
            double v = 0.0;
            switch ((segment + first) % 9) {
            case 0: v = 0.0; break;                       // memories decay through the flush range
            case 1: v = dist(rng); break;
            case 2: v = dist(rng) * 1e-24; break;         // hovers at the flush threshold
            case 3: v = -0.0; break;
            case 4: v = dist(rng) * 1e-300; break;
            case 5: v = i == 7 ? std::numeric_limits<double>::quiet_NaN() : dist(rng) * 50.0; break;
            case 6: v = i == 3 ? -inf : (i == 9 ? 1e308 : dist(rng)); break;
            case 7: v = i % 2 == 0 ? 1.5e-24 : -1.5e-24; break;  // Tone's low-pass alone goes tiny
            default: v = dist(rng) * 1e-30; break;
            }
            s.push_back(v);
        }
    }
    return s;
}

struct RunCase {
    WetFilterCoefs coefs;
    WetFilterState start;  // e.g. one memory of one lane on its way into the flush range
    int leftFirst;         // the signal kinds the lanes start with
    int rightFirst;
};

TEST(WetFilters, ChunksGiveTheBitsOfSingleSteps)
{
    const WetPair one = {1.0, 1.0};
    const WetPair zero = {0.0, 0.0};
    const RunCase cases[] = {
        {{0.9993, 0.05, 0.97, 0.4}, {zero, zero, zero, 0}, 0, 4},
        {{0.9, 0.0, 0.5, -0.8}, {one, one, one, 0}, 1, 5},
        {{0.0, 0.999, 0.0, 0.0}, {zero, zero, zero, 0}, 2, 6},
        {{1.0, 1.0, 1.0, -1.0}, {zero, zero, zero, 0}, 5, 1},
        {{0.9, 0.0, 0.9, 0.5}, {zero, zero, zero, 0}, 7, 3},
        {{0.5, 0.9, 0.9999, 0.2}, {WetPair{1.0, 1e-20}, one, one, 0}, 0, 0},
        {{0.9, 0.5, 0.9999, 0.2}, {zero, WetPair{1.0, 1e-20}, one, 0}, 0, 0},
        {{0.9, 0.5, 0.5, -0.3}, {zero, zero, WetPair{1.0, 1e-20}, 0}, 0, 0},
        {{0.9, 0.5, 0.5, -0.3}, {zero, zero, WetPair{1e-20, 1.0}, 0}, 0, 0},
        {{0.9, 0.5, 0.5, 0.3}, {WetPair{-0.0, 0.0}, WetPair{0.0, -0.0}, WetPair{0.0, -0.0}, 0}, 3, 3},
        {{0.2, 0.1, 0.3, 0.0}, {zero, zero, zero, 0}, 1, 1},  // loud enough for the output guard
        // Finite memories whose tilt overflows: the guard's non-finite case.
        {{0.9, 1.0, 1.0, 0.5}, {zero, WetPair{1e308, 1e308}, WetPair{-1e308, -1e308}, 0}, 1, 1},
        {{0.9, 1.0, 1.0, 0.0}, {zero, WetPair{1e308, 1e308}, WetPair{-1e308, -1e308}, 0}, 1, 1},
    };
    constexpr int kSub = 4;
    constexpr int kMaxChunk = 64;
    for (bool wide : {true, false}) {
        EnableWideChains(wide);
        for (const RunCase& c : cases) {
            const std::vector<double> left = Signal(c.leftFirst, 1);
            const std::vector<double> right = Signal(c.rightFirst, 2);
            const int samples = static_cast<int>(left.size()) / kSub;
            WetFilterState run = c.start;
            WetFilterState step = c.start;
            auto chunk = std::make_unique<WetFilterChunk<kSub, kMaxChunk>>();
            // Chunks of every length from 1 to the most, the coefficients moving now and then.
            for (int first = 0, n = 1; first < samples; first += n, n = (n + 13) % kMaxChunk + 1) {
                n = std::min(n, samples - first);
                BeginWetChunk(*chunk, run);
                for (int i = 0; i < n; ++i) {
                    const int at = first + i;
                    for (int k = 0; k < kSub; ++k) {
                        chunk->mixed[i][0][k] = left[kSub * at + k];
                        chunk->mixed[i][1][k] = right[kSub * at + k];
                    }
                    WetFilterCoefs coefs = c.coefs;
                    if (at % 50 > 40)
                        coefs.tilt = -coefs.tilt;
                    RunWetSample(*chunk, i, coefs, run);
                }
                float outLeft[kSub * kMaxChunk];
                float outRight[kSub * kMaxChunk];
                FinishWetChunk(*chunk, n, run, outLeft, outRight);
                for (int i = 0; i < n; ++i) {
                    for (int k = 0; k < kSub; ++k) {
                        const int at = kSub * (first + i) + k;
                        const WetPair y = WetFilterStep(WetPair{left[at], right[at]}, chunk->coefs[i], step);
                        ASSERT_EQ(FloatBits(outLeft[kSub * i + k]), FloatBits(static_cast<float>(y[0])))
                            << "wide " << wide << " sample " << at;
                        ASSERT_EQ(FloatBits(outRight[kSub * i + k]), FloatBits(static_cast<float>(y[1])))
                            << "wide " << wide << " sample " << at;
                    }
                }
                for (int ch = 0; ch < 2; ++ch) {
                    ASSERT_EQ(Bits(run.lowCut[ch]), Bits(step.lowCut[ch])) << first;
                    ASSERT_EQ(Bits(run.highCut[ch]), Bits(step.highCut[ch])) << first;
                    ASSERT_EQ(Bits(run.tone[ch]), Bits(step.tone[ch])) << first;
                }
            }
        }
    }
    EnableWideChains(true);
}

}  // namespace
