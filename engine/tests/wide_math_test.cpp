// The wide roads of our tanh, exp2 and tan against the two-lane functions: every
// value must come out with the same bits, whatever its neighbours, wherever it
// sits in a vector, and across the arguments each function treats apart.
#include "engine/pair_math.h"
#include "engine/wide_chains.h"
#include "engine/wide_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Function {
    const char* name;
    SignalPair (*pair)(SignalPair);
    void (*values)(double*, int, int);
    double low;  // where the engine's arguments lie
    double high;
    std::vector<double> thresholds;  // where a path or a clamp takes over
};

const Function kFunctions[] = {
    {"tanh", TanhPair, TanhOfValues, -50.0, 50.0,
     {pair_math::kTanhDirect, pair_math::kTanhSaturation, 1.0}},
    {"exp2", Exp2Pair, Exp2OfValues, -12.0, 22.0, {1100.0, 1074.0, 1076.0, 1024.0, 1022.0, 1023.0}},
    {"tan", TanPair, TanOfValues, -0.4, 0.4, {pair_math::kTanFastLimit, 1.5707963267948966, 1e300}},
};

// Special values, each threshold and its neighbours with either sign, the engine's
// range, and arbitrary bit patterns (huge, tiny, subnormal, inf, NaN), shuffled.
std::vector<double> Arguments(const Function& f)
{
    std::vector<double> x = {0.0, -0.0, 0x1p-1074, -0x1p-1074, 1e-300, -1e-300, 0x1p-1022, 1e300, -1e300,
                             kInf, -kInf, kNaN, -kNaN, 0x1p-27, -0x1p-60};
    for (const double t : f.thresholds) {
        for (const double s : {t, -t}) {
            double v = s;
            for (int i = 0; i < 3; ++i)
                v = std::nextafter(v, -kInf);
            for (int i = 0; i < 7; ++i) {
                x.push_back(v);
                v = std::nextafter(v, kInf);
            }
        }
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> uniform(f.low, f.high);
    for (int i = 0; i < 12000; ++i)
        x.push_back(uniform(random));
    for (int i = 0; i < 4000; ++i)
        x.push_back(std::bit_cast<double>(random()));
    std::shuffle(x.begin(), x.end(), random);
    // An odd number of pairs leaves tails for the narrower vectors.
    if (x.size() % 2 != 0)
        x.pop_back();
    if (x.size() % 8 == 0)
        x.resize(x.size() - 2);
    return x;
}

// NaN results count as equal whatever their payloads, which the engine never lets through.
bool SameResult(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

TEST(WideMath, EveryRoadGivesThePairBits)
{
    for (const Function& f : kFunctions) {
        const std::vector<double> x = Arguments(f);
        std::vector<double> expected(x.size());
        for (size_t i = 0; i < x.size(); i += 2) {
            const SignalPair y = f.pair(SignalPair{x[i], x[i + 1]});
            expected[i] = y[0];
            expected[i + 1] = y[1];
        }
        for (int lanes = 2; lanes <= ProcessorMathLanes(); lanes *= 2) {
            // Each offset shifts every value to another position in its vector.
            for (int offset = 0; offset < 8; offset += 2) {
                std::vector<double> y(x.begin() + offset, x.end());
                f.values(y.data(), static_cast<int>(y.size()), lanes);
                int mismatches = 0;
                for (size_t i = 0; i < y.size(); ++i) {
                    if (!SameResult(y[i], expected[i + offset]) && ++mismatches <= 5)
                        ADD_FAILURE() << f.name << " on " << lanes << " lanes of " << std::hexfloat
                                      << x[i + offset] << ": " << y[i] << " instead of " << expected[i + offset];
                }
            }
        }
    }
}

TEST(WideMath, TheEngineTakesTheWidestRoadUnlessSwitchedOff)
{
    EXPECT_EQ(WideMathLanes(), WideChainsAvailable() ? ProcessorMathLanes() : 2);
    EnableWideChains(false);
    EXPECT_EQ(WideMathLanes(), 2);
    EnableWideChains(true);
}

} // namespace
