/*
 * Checks the sweep snapshot an engine publishes. Each phaser family must report one entry per
 * stage or section for a given stages choice, with the unused entries left at zero. With depth and
 * spread at zero, every centre and both means must equal the set Center. The snapshot must be
 * refreshed once every sixtieth of a second of samples, whatever the sample rate.
 */
#include "engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SweepSnapshot, CountsOneEntryPerStageOrSection)
{
    struct Case { int family; int stagesChoice; int count; };
    // The count depends on family and choice together. At choice 8, Dual Bank reports 48 while
    // Resonant and Barberpole report 12; at choice 0, Dual Bank reports 4 and Resonant 1.
    const Case cases[] = {
        {kPhaserJfetSweep, 1, 4},     {kPhaserOtaSweep, 6, 16},  {kPhaserOpticalSweep, 0, 2},
        {kPhaserDualBank, 8, 48},     {kPhaserDualBank, 0, 4},   {kPhaserResonant, 0, 1},
        {kPhaserResonant, 8, 12},     {kPhaserBarberpole, 8, 12}, {kPhaserBarberpole, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kPhaserTypeNames[c.family] << " " << kStageTexts[c.stagesChoice]);
        ParamSet p = Defaults();
        p[kPhaserType] = static_cast<float>(c.family);
        p[kStages] = static_cast<float>(c.stagesChoice);
        PhaserEngineHandle engine = PreparedEngine(p);
        // Noise is rendered first, so the snapshot is read after real processing rather than
        // straight after preparation.
        Render(engine.get(), Noise(2000, 4), 256);
        const SweepSnapshot s = GetSweepSnapshot(engine.get());
        ASSERT_EQ(s.count, c.count);
        // Entries past count must read exactly zero, so no stale centres show beyond the active
        // ones.
        for (int i = 0; i < kMaxSweepEntries; ++i) {
            if (i < c.count) {
                EXPECT_GE(s.leftHz[i], 19.0f);
                EXPECT_LE(s.rightHz[i], 24000.0f);
            } else {
                EXPECT_EQ(s.leftHz[i], 0.0f);
                EXPECT_EQ(s.rightHz[i], 0.0f);
            }
        }
    }
}

TEST(SweepSnapshot, ShowsTheActualCentresOfAStillSweep)
{
    for (int family : {kPhaserJfetSweep, kPhaserResonant}) {
        ParamSet p = Defaults();
        p[kPhaserType] = static_cast<float>(family);
        p[kDepth] = 0.0f;
        p[kStageSpread] = 0.0f;
        p[kCenter] = 1000.0f;
        PhaserEngineHandle engine = PreparedEngine(p);
        // This is read straight after preparation, so the values come from the reset's publish.
        const SweepSnapshot s = GetSweepSnapshot(engine.get());
        ASSERT_GT(s.count, 0);
        for (int i = 0; i < s.count; ++i) {
            EXPECT_NEAR(s.leftHz[i], 1000.0f, 0.5f) << kPhaserTypeNames[family] << " " << i;
            EXPECT_NEAR(s.rightHz[i], 1000.0f, 0.5f);
        }
        EXPECT_NEAR(s.meanLeftHz, 1000.0f, 0.5f);
        EXPECT_NEAR(s.meanRightHz, 1000.0f, 0.5f);
    }
}

TEST(SweepSnapshot, IsPublishedEverySixtiethOfASecond)
{
    struct Case { double fs; int period; };
    // The period is fs / 60: 800 at 48 kHz and 735 at 44.1 kHz. At 8 kHz, 133.3 gives 133.
    for (const Case& c : {Case{48000.0, 800}, Case{44100.0, 735}, Case{8000.0, 133}}) {
        SCOPED_TRACE(c.fs);
        ParamSet p = Defaults();
        p[kRate] = 20.0f;
        p[kLFOPhase] = 90.0f;
        PhaserEngineHandle engine = PreparedEngine(p, c.fs);
        EXPECT_FLOAT_EQ(GetSweepSnapshot(engine.get()).phaseDeg, 90.0f);  // published by the reset
        // period - 1 samples must not publish again, so the phase still reads the reset's 90
        // degrees.
        Render(engine.get(), Noise(c.period - 1, 8), 50);
        EXPECT_FLOAT_EQ(GetSweepSnapshot(engine.get()).phaseDeg, 90.0f);
        Render(engine.get(), Noise(1, 8), 1);
        // The phase advances by rate * period / fs cycles. At 48 kHz that is 20 * 800 / 48000 =
        // 1/3 cycle, which is 120 degrees, giving 210.
        const double expected = 90.0 + 360.0 * 20.0 * c.period / c.fs;
        EXPECT_NEAR(GetSweepSnapshot(engine.get()).phaseDeg, expected, 1e-3);
    }
}
