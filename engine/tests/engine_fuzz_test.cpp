/*
 * Drives two engines built the same way with an identical seeded stream of parameters, tempos,
 * time signatures, block sizes, host-bypass flags and samples. The stream includes NaN,
 * infinities, values far outside each range and invalid meters. The test requires finite output
 * within ±64, bit-identical output from both engines, and finite meters with a duck amount of at
 * most 1. Because both engines get the same calls in the same order, any difference between them
 * means the output depends on something besides those calls. The fixed seed makes each failure
 * reproducible.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Anything a careless host or a corrupt automation lane could send.
float WildValue(std::mt19937& rng, int index)
{
    // One draw in eight each gives NaN, +infinity, -infinity or ±1e30; the other half is uniform
    // over the range widened by half its span on both sides, so a 0 to 100 parameter gets -50 to
    // 150.
    const float span = kParamMaxs[index] - kParamMins[index];
    switch (rng() % 8) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return (rng() % 2 ? 1.0f : -1.0f) * 1e30f;
    default:
        return kParamMins[index] +
               std::uniform_real_distribution<float>(-0.5f * span, 1.5f * span)(rng);
    }
}

float WildSample(std::mt19937& rng)
{
    // One sample in sixteen each is NaN, +infinity or -1e30; the rest are uniform within ±1e4, far
    // above full scale.
    switch (rng() % 16) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -1e30f;
    default: return std::uniform_real_distribution<float>(-1e4f, 1e4f)(rng);
    }
}

}  // namespace

TEST(EngineFuzz, WildParametersAndInputsStayFiniteBoundedAndDeterministic)
{
    PhaserEngineHandle a = PreparedEngine(Defaults());
    PhaserEngineHandle b = PreparedEngine(Defaults());
    std::mt19937 rng(1234);
    ParamSet p = Defaults();
    for (int block = 0; block < 160; ++block) {
        for (int i = 0; i < kNumParams; ++i) {
            // Each parameter has a one-in-three chance of a new value per block, so most blocks
            // mix kept and fresh values.
            if (rng() % 3 == 0)
                p[i] = WildValue(rng, i);
        }
        // Every fourth block these three get valid choice indices, overriding any wild value drawn
        // above, so real structure changes and their crossfades keep happening.
        if (block % 4 == 0) {  // a new structure every few blocks
            p[kPhaserType] = static_cast<float>(rng() % kNumPhaserTypes);
            p[kStages] = static_cast<float>(rng() % kNumStageChoices);
            p[kRouting] = static_cast<float>(rng() % kNumRoutings);
        }
        // Every seventh block sends a NaN tempo; the rest range from 20 to 419 BPM.
        const double tempo = block % 7 == 0 ? std::numeric_limits<double>::quiet_NaN() : 20.0 + rng() % 400;
        // Values from -4 to 35 include zero, negatives and denominators that are not powers of
        // two.
        const int numerator = static_cast<int>(rng() % 40) - 4;
        const int denominator = static_cast<int>(rng() % 40) - 4;
        const int frames = 1 + static_cast<int>(rng() % 600);
        Stereo in{std::vector<float>(frames), std::vector<float>(frames)};
        for (int i = 0; i < frames; ++i) {
            in.left[i] = WildSample(rng);
            in.right[i] = WildSample(rng);
        }
        Stereo out[2];
        PhaserEngine* engines[2] = {a.get(), b.get()};
        for (int e = 0; e < 2; ++e) {
            SetEngineParams(engines[e], p.data());
            SetTempo(engines[e], tempo);
            SetTimeSignature(engines[e], numerator, denominator);
            // Each block goes through in one call of 1 to 600 frames; host bypass is on for blocks
            // 5, 16, 27 and so on.
            out[e] = Render(engines[e], in, frames, block % 11 == 5);
        }
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(std::isfinite(out[0].left[i]) && std::isfinite(out[0].right[i]))
                << "block " << block << " sample " << i;
            ASSERT_LE(std::fabs(out[0].left[i]), 64.0f);
            ASSERT_LE(std::fabs(out[0].right[i]), 64.0f);
        }
        // memcmp compares raw bits, so a difference in the last bit between the two engines fails.
        ASSERT_EQ(std::memcmp(out[0].left.data(), out[1].left.data(), frames * sizeof(float)), 0) << block;
        ASSERT_EQ(std::memcmp(out[0].right.data(), out[1].right.data(), frames * sizeof(float)), 0) << block;
        const EngineMeters m = GetEngineMeters(a.get());
        ASSERT_TRUE(std::isfinite(m.wetPeak) && std::isfinite(m.duckAmount));
        ASSERT_LE(m.duckAmount, 1.0f);
    }
}
