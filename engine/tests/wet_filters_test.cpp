// The wet filters' four-sample runs against single steps, bit for bit, through
// signals that drive the memories into the flush range, onto -0 and out of range.
#include "engine/wet_filters.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

uint64_t Bits(double v)
{
    return std::bit_cast<uint64_t>(v);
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

TEST(WetFilters, RunsGiveTheBitsOfSingleSteps)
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
    };
    for (const RunCase& c : cases) {
        const std::vector<double> left = Signal(c.leftFirst, 1);
        const std::vector<double> right = Signal(c.rightFirst, 2);
        WetFilterState run = c.start;
        WetFilterState step = c.start;
        for (size_t i = 0; i + 4 <= left.size(); i += 4) {
            WetPair m[4];
            for (int k = 0; k < 4; ++k)
                m[k] = WetPair{left[i + k], right[i + k]};
            WetPair y[4];
            WetFilterRun(m, y, c.coefs, run);
            for (int k = 0; k < 4; ++k) {
                const WetPair expected = WetFilterStep(m[k], c.coefs, step);
                for (int ch = 0; ch < 2; ++ch)
                    ASSERT_EQ(Bits(y[k][ch]), Bits(expected[ch])) << "sample " << i + k << " lane " << ch;
            }
            for (int ch = 0; ch < 2; ++ch) {
                ASSERT_EQ(Bits(run.lowCut[ch]), Bits(step.lowCut[ch])) << i;
                ASSERT_EQ(Bits(run.highCut[ch]), Bits(step.highCut[ch])) << i;
                ASSERT_EQ(Bits(run.tone[ch]), Bits(step.tone[ch])) << i;
            }
        }
    }
}

}  // namespace
