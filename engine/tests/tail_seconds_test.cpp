#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <limits>

TEST(TailSeconds, MatchesHandComputedValues)
{
    struct Case { const char* what; ParamSet params; double fs; double seconds; };
    ParamSet resonant = Defaults();
    resonant[kPhaserType] = kPhaserResonant;
    resonant[kQ] = 0.25f;  // max(Q, 1/Q) = 4
    resonant[kStages] = 8;  // 24 stages
    ParamSet dual = Defaults();
    dual[kPhaserType] = kPhaserDualBank;
    dual[kBankOffset] = -2.0f;
    dual[kFeedback] = -95.0f;
    ParamSet high = Defaults();
    high[kCenter] = 12000.0f;
    high[kDepth] = 0.0f;
    high[kStageSpread] = 0.0f;
    ParamSet broken = Defaults();
    broken[kFeedback] = std::numeric_limits<float>::quiet_NaN();  // default 15 %
    // lowOct, fLow and the tail worked out by hand:
    const Case cases[] = {
        // -1.3 - 0.28 = -1.58; fLow = 234.137 Hz; 96 / (2 pi fLow) / 0.85 + 61/48000 + 0.15
        {"defaults", Defaults(), 48000.0, 0.2280426},
        {"unusable rate counts as 48 kHz", Defaults(), std::numeric_limits<double>::quiet_NaN(), 0.2280426},
        {"too high a rate runs at 48 kHz", Defaults(), 400000.0, 0.2280426},
        {"non-finite feedback counts as its default", broken, 48000.0, 0.2280426},
        // fLow as defaults; 24 * 24 * 4 / (pi fLow) / 0.85 + ...
        {"resonant", resonant, 48000.0, 3.8363178},
        // -1.58 - 2 = -3.58 octaves: fLow = 58.534 Hz; / 0.05
        {"dual bank", dual, 48000.0, 5.3717540},
        // the lowest centre is limited to min(0.45 fs, 12000 Hz)
        {"high centre", high, 44100.0, 0.1528811},
        {"high centre at a low rate", high, 16000.0, 0.1563091},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TailSeconds(c.params.data(), c.fs), c.seconds, 1e-6) << c.what;
}
