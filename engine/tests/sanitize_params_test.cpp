/*
 * Checks SanitizeParams on whole parameter arrays. Every non-finite input must come back as that
 * parameter's default, bit for bit. Out-of-range values are clamped to each parameter's range, and
 * only then are discrete parameters rounded half away from zero.
 */
#include "engine/phaser_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Non-finite values are built from their bits so no optimisation can fold them.
float FromBits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

}  // namespace

TEST(SanitizeParams, NonFiniteValuesBecomeDefaults)
{
    const uint32_t patterns[] = {
        0x7f800000u,  // +inf
        0xff800000u,  // -inf
        0x7fc00000u,  // quiet NaN
        0xffc00001u,  // negative NaN with payload
        0x7f800001u,  // signalling NaN
    };
    for (uint32_t bits : patterns) {
        float values[kNumParams];
        std::fill(values, values + kNumParams, FromBits(bits));
        const std::array<float, kNumParams> s = SanitizeParams(values);
        for (int i = 0; i < kNumParams; ++i) {
            // Comparing bit patterns instead of floats tells +0 from -0 and still reports a NaN
            // that leaked through, which a float compare would handle differently.
            EXPECT_EQ(std::bit_cast<uint32_t>(s[i]), std::bit_cast<uint32_t>(kParamDefaults[i]))
                << kParamNames[i] << " from bits " << std::hex << bits;
        }
    }
}

TEST(SanitizeParams, ClampsThenRoundsDiscreteValuesHalfAwayFromZero)
{
    struct Case { int index; float in; float out; };
    // Clamping before rounding decides the edge cases. For kStages, -0.5 is clamped to 0 and stays
    // 0 instead of rounding to -1, while 2.5 becomes 3 and 2.49 becomes 2. kPhaserType 7 is
    // clamped to 5, and kNoteDivision 12.5 rounds up to 13.
    const Case cases[] = {
        {kCenter, 5.0f, 30.0f},           {kHighCut, 50000.0f, 22000.0f},
        {kFeedback, -100.0f, -95.0f},     {kQ, 0.0f, 0.25f},
        {kRate, 0.3f, 0.3f},              {kStages, 2.5f, 3.0f},
        {kStages, -0.5f, 0.0f},           {kStages, 2.49f, 2.0f},
        {kBypass, 0.5f, 1.0f},            {kBypass, 0.49f, 0.0f},
        {kPhaserType, 7.0f, 5.0f},        {kNoteDivision, 12.5f, 13.0f},
        {kDirection, 1e30f, 1.0f},        {kWaveform, -1e30f, 0.0f},
        {kLFOPhase, 359.5f, 359.5f},      // continuous values are not rounded
    };
    for (const Case& c : cases) {
        float values[kNumParams];
        // Every other slot holds its default, so a failure can only come from the slot under test.
        std::copy(kParamDefaults, kParamDefaults + kNumParams, values);
        values[c.index] = c.in;
        EXPECT_EQ(SanitizeParams(values)[c.index], c.out) << kParamNames[c.index] << " " << c.in;
    }
}
