#include "engine/oversampler.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kPi = 3.14159265358979323846;

// One channel's oversampler with the networks replaced by a wire.
struct Chain {
    HalfbandFir up119{}, up51{}, down35{}, down79{};
    float allpass[2] = {};

    void Up(float x, float sub[4]) { UpsampleFourTimes(up119, up51, x, sub); }
    float Down(const float wet[4]) { return DownsampleFourTimes(down35, down79, allpass, wet); }
    float RoundTrip(float x)
    {
        float sub[4];
        Up(x, sub);
        return Down(sub);
    }
    // The decimators' output just before the allpass.
    float BeforeAllpass() const { return allpass[0]; }
};

// Amplitude of the component at cycles-per-sample f in a signal, by correlation over
// a whole number of periods.
double Amplitude(const std::vector<double>& signal, std::size_t start, double f)
{
    double c = 0.0;
    double s = 0.0;
    const std::size_t n = signal.size() - start;
    for (std::size_t i = start; i < signal.size(); ++i) {
        c += signal[i] * std::cos(2.0 * kPi * f * static_cast<double>(i));
        s += signal[i] * std::sin(2.0 * kPi * f * static_cast<double>(i));
    }
    return 2.0 * std::hypot(c, s) / static_cast<double>(n);
}

double Db(double gain)
{
    return 20.0 * std::log10(gain);
}

TEST(OversamplerTest, DcSettlesAtUnitGainUpAndBackDown)
{
    Chain chain;
    float sub[4] = {};
    for (int i = 0; i < 200; ++i)
        chain.Up(1.0f, sub);
    for (float s : sub)
        EXPECT_NEAR(s, 1.0, 1e-4);

    Chain trip;
    float y = 0.0f;
    for (int i = 0; i < 300; ++i)
        y = trip.RoundTrip(1.0f);
    EXPECT_NEAR(y, 1.0, 3e-4);
}

TEST(OversamplerTest, UpAndDownIsAPulseCentredAt59AndAHalfThenTheAllpassMakesIt61)
{
    Chain chain;
    std::vector<double> pulse;
    std::vector<double> out;
    for (int i = 0; i < 400; ++i) {
        out.push_back(chain.RoundTrip(i == 0 ? 1.0f : 0.0f));
        pulse.push_back(chain.BeforeAllpass());
    }
    // Symmetric about 59.5, peaked there and summing to the DC gain.
    double sum = 0.0;
    for (int k = 0; k < 60; ++k) {
        EXPECT_NEAR(pulse[59 - k], pulse[60 + k], 1e-6) << k;
        sum += pulse[59 - k] + pulse[60 + k];
    }
    EXPECT_NEAR(sum, 1.0, 3e-4);
    for (int n = 120; n < 400; ++n)
        EXPECT_EQ(pulse[n], 0.0) << n;
    EXPECT_GT(pulse[59], 0.4);

    // The allpass adds 1.5 samples at low frequencies: the centroid of the whole
    // response, which is its delay at DC, lands on 61.
    double weight = 0.0;
    double moment = 0.0;
    for (int n = 0; n < 400; ++n) {
        weight += out[n];
        moment += n * out[n];
    }
    EXPECT_NEAR(moment / weight, 61.0, 1e-3);
    // And it keeps the magnitude: the energy of the pulse is unchanged.
    double pulseEnergy = 0.0;
    double outEnergy = 0.0;
    for (int n = 0; n < 400; ++n) {
        pulseEnergy += pulse[n] * pulse[n];
        outEnergy += out[n] * out[n];
    }
    EXPECT_NEAR(outEnergy, pulseEnergy, 1e-6);
}

TEST(OversamplerTest, PassbandIsFlatAndImagesAreRejected)
{
    for (double f : {0.01, 0.05, 0.1, 0.2, 0.3, 0.4}) {
        Chain chain;
        std::vector<double> sub4;
        std::vector<double> back;
        for (int i = 0; i < 8000; ++i) {
            float sub[4];
            chain.Up(static_cast<float>(std::sin(2.0 * kPi * f * i)), sub);
            for (float s : sub)
                sub4.push_back(s);
            back.push_back(chain.Down(sub));
        }
        // Round trip: flat within 0.01 dB.
        EXPECT_NEAR(Db(Amplitude(back, 1000, f)), 0.0, 0.01) << "f " << f;
        // At 4x the tone is there once, at f / 4, and its images around fs, 2 fs and
        // 3 fs (in input-rate terms) are far down.
        EXPECT_NEAR(Db(Amplitude(sub4, 4000, f / 4.0)), 0.0, 0.01) << "f " << f;
        for (double image : {1.0 - f, 1.0 + f, 2.0 - f, 2.0 + f, 3.0 - f, 3.0 + f})
            EXPECT_LT(Db(Amplitude(sub4, 4000, image / 4.0)), -80.0) << "f " << f << " image " << image;
    }
}

TEST(OversamplerTest, DecimatorsRejectWhatWouldAlias)
{
    // Tones at 4x between 0.6 fs and 2 fs would fold into the audio band.
    for (double f : {0.6, 0.75, 0.9, 1.1, 1.4, 1.6, 1.9}) {
        Chain chain;
        std::vector<double> out;
        for (int i = 0; i < 6000; ++i) {
            float wet[4];
            for (int k = 0; k < 4; ++k)
                wet[k] = static_cast<float>(std::sin(2.0 * kPi * f / 4.0 * (4 * i + k)));
            out.push_back(chain.Down(wet));
        }
        double peak = 0.0;
        for (std::size_t i = 1000; i < out.size(); ++i)
            peak = std::max(peak, std::abs(out[i]));
        EXPECT_LT(Db(peak), -70.0) << "f " << f;
    }
}

bool ZeroOrNormal(float v)
{
    return v == 0.0f || std::fpclassify(v) == FP_NORMAL;
}

TEST(OversamplerTest, TinySignalsNeverLeaveDenormalsBehind)
{
    // A tone fading through the denormal range, then silence: the filters' memories
    // and everything they put out stay either zero or normal, so processing cost
    // does not depend on how quiet the input is.
    Chain chain;
    float level = 1.0f;
    for (int i = 0; i < 4000; ++i) {
        const float x = i < 3000 ? level * static_cast<float>(std::sin(0.3 * i)) : 0.0f;
        level *= 0.97f;
        float sub[4];
        chain.Up(x, sub);
        for (float& s : sub) {
            ASSERT_TRUE(ZeroOrNormal(s)) << i;
            s *= 1e-3f; // a quiet wet path feeds the decimators smaller values still
        }
        ASSERT_TRUE(ZeroOrNormal(chain.Down(sub))) << i;
        for (const HalfbandFir* fir : {&chain.up119, &chain.up51, &chain.down35, &chain.down79})
            for (float h : fir->history)
                ASSERT_TRUE(ZeroOrNormal(h)) << i;
        ASSERT_TRUE(ZeroOrNormal(chain.allpass[0]) && ZeroOrNormal(chain.allpass[1])) << i;
    }
    // Values at or below 1e-25 are not kept at all; the next float up is.
    const float belowThreshold = std::nextafter(1e-25f, 0.0f);
    ASSERT_LT(belowThreshold, 1e-25);
    ASSERT_GT(1e-25f, 1e-25);
    Chain quiet;
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(quiet.RoundTrip(i % 2 ? belowThreshold : -1e-26f), 0.0f);
    // The centre taps carry a kept input through unchanged to s3, 35 samples on.
    for (const float x : {-1e-25f, belowThreshold}) {
        Chain pulse;
        float sub[4] = {};
        for (int i = 0; i <= 35; ++i)
            pulse.Up(i == 0 ? x : 0.0f, sub);
        EXPECT_EQ(sub[3], x == belowThreshold ? 0.0f : x);
    }
}

} // namespace
