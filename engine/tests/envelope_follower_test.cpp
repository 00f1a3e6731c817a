#include "engine/envelope_follower.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double kFs = 48000.0;

double Coef(double ms)
{
    return std::exp(-1.0 / (kFs * ms * 0.001));
}

// Each follower's lane on its own, the other lane idle.
double StepEnvelope(double envelope, double level, double attackCoef, double releaseCoef)
{
    return StepLevelFollowers(SignalPair{envelope, 0.0}, level, 1.0, SignalPair{attackCoef, attackCoef},
                              SignalPair{releaseCoef, releaseCoef})[0];
}

double StepDuck(double duck, double level, double thresholdLinear, double attackCoef, double releaseCoef)
{
    return StepLevelFollowers(SignalPair{0.0, duck}, level, thresholdLinear, SignalPair{attackCoef, attackCoef},
                              SignalPair{releaseCoef, releaseCoef})[1];
}

// The plain one-pole every lane must match to the bit.
double OnePole(double state, double target, double attackCoef, double releaseCoef)
{
    const double coef = state < target ? attackCoef : releaseCoef;
    return FlushTiny((state - target) * coef + target);
}

// Samples until the follower, fed a constant level, first crosses the given value.
template <typename Step>
int SamplesUntil(double& state, double crossing, bool rising, Step step)
{
    for (int n = 1; n < 100 * 48000; ++n) {
        state = step(state);
        if (rising ? state >= crossing : state <= crossing)
            return n;
    }
    return -1;
}

TEST(LevelFollowerTest, EnvelopeAttacksAndReleasesWithItsTimeConstants)
{
    const double attack = Coef(10.0);
    const double release = Coef(250.0);
    auto follow = [&](double level) {
        return [=](double env) { return StepEnvelope(env, level, attack, release); };
    };
    double env = 0.0;
    // Rising to 63 % of a step takes one attack time constant (480 samples).
    EXPECT_NEAR(SamplesUntil(env, 1.0 - std::exp(-1.0), true, follow(1.0)), 480, 1);
    for (int i = 0; i < 48000; ++i)
        env = follow(1.0)(env);
    EXPECT_NEAR(env, 1.0, 1e-12);
    // Falling to 37 % takes one release time constant (12000 samples).
    EXPECT_NEAR(SamplesUntil(env, std::exp(-1.0), false, follow(0.0)), 12000, 1);
    // Silence drains it to exactly zero rather than into denormals.
    EXPECT_GT(SamplesUntil(env, 0.0, false, follow(0.0)), 0);
    EXPECT_EQ(env, 0.0);
    EXPECT_EQ(StepEnvelope(std::numeric_limits<double>::quiet_NaN(), 0.5, attack, release), 0.0);
}

TEST(LevelFollowerTest, DuckLevelFollowsInputAgainstTheThresholdWithin0To1)
{
    const double threshold = std::pow(10.0, -24.0 / 20.0);
    const double attack = Coef(3.0);
    const double release = Coef(2000.0);
    auto follow = [&](double level) {
        return [=](double duck) { return StepDuck(duck, level, threshold, attack, release); };
    };
    double duck = 0.0;
    // A signal at the threshold ducks fully within a few milliseconds.
    EXPECT_NEAR(SamplesUntil(duck, 1.0 - std::exp(-1.0), true, follow(threshold)), 144, 1);
    EXPECT_LE(SamplesUntil(duck, 0.99, true, follow(threshold)), 48 * 15);
    // Far above the threshold it still stops at 1.
    for (int i = 0; i < 4800; ++i)
        duck = follow(50.0)(duck);
    EXPECT_NEAR(duck, 1.0, 1e-12);
    EXPECT_LE(duck, 1.0);
    // Half the threshold settles at one half.
    for (int i = 0; i < 48000 * 40; ++i)
        duck = follow(threshold / 2.0)(duck);
    EXPECT_NEAR(duck, 0.5, 1e-6);
    // Recovery takes the release time: 37 % of the way back after 2 s.
    duck = 1.0;
    EXPECT_NEAR(SamplesUntil(duck, std::exp(-1.0), false, follow(0.0)), 96000, 1);
}

// Both followers step side by side; each lane must be the plain one-pole to the
// bit, rising, falling, limited, flushed or fed garbage.
TEST(LevelFollowerTest, BothFollowersSideBySideMatchThePlainOnePole)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double threshold = 0.063;
    const SignalPair attack{Coef(10.0), Coef(3.0)};
    const SignalPair release{Coef(250.0), Coef(2000.0)};
    const double states[] = {0.0, 1e-30, 0.03, 0.5, 1.0, 3.0, nan};
    const double levels[] = {0.0, 1e-26, 0.03, 0.063, 0.5, 2.0};
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (double envelope : states) {
        for (double duck : states) {
            for (double level : levels) {
                const SignalPair both =
                    StepLevelFollowers(SignalPair{envelope, duck}, level, threshold, attack, release);
                EXPECT_EQ(bits(both[0]), bits(OnePole(envelope, level, attack[0], release[0])))
                    << envelope << " towards " << level;
                const double duckTarget = std::clamp(level / threshold, 0.0, 1.0);
                EXPECT_EQ(bits(both[1]), bits(OnePole(duck, duckTarget, attack[1], release[1])))
                    << duck << " towards " << level;
            }
        }
    }
}

TEST(LevelFollowerTest, EnvelopeOffsetScalesWithAmountAndBlendsToTheHeldValue)
{
    const double threshold = 0.1;
    // Amount 100 %: at or above the threshold, a whole Sweep Range up; -100 % down.
    EXPECT_DOUBLE_EQ(EnvelopeOffset(0.1, threshold, 100.0, 0.0, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(EnvelopeOffset(3.0, threshold, -100.0, 0.0, 0.0), -1.0);
    EXPECT_DOUBLE_EQ(EnvelopeOffset(0.05, threshold, 50.0, 0.0, 0.0), 0.25);
    EXPECT_DOUBLE_EQ(EnvelopeOffset(0.0, threshold, 100.0, 0.0, 0.0), 0.0);
    // Hold fades the live envelope out and the frozen offset in.
    EXPECT_DOUBLE_EQ(EnvelopeOffset(0.1, threshold, 100.0, 1.0, -0.3), -0.3);
    EXPECT_DOUBLE_EQ(EnvelopeOffset(0.1, threshold, 100.0, 0.5, -0.3), 0.35);
    // The frozen offset uses the raw amount and a threshold given in dB.
    EXPECT_NEAR(HeldEnvelopeOffset(std::pow(10.0, -12.0 / 20.0) / 2.0, 80.0f, -12.0f), 0.4, 1e-12);
    EXPECT_DOUBLE_EQ(HeldEnvelopeOffset(1.0, -100.0f, -60.0f), -1.0);
}

} // namespace
