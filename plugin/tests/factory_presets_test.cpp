/*
 * Checks the factory preset table: its names in menu order, each row valid and found again by
 * FindMatchingFactoryPreset, rows built from the defaults plus their own settings, how
 * MakeFactoryPreset cleans raw settings, and the per-parameter tolerance that matching uses.
 */
#include "plugin/factory_presets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "plugin/quillorn_state.h"

namespace {

TEST(FactoryPresets, NamesInMenuOrder)
{
    const char* const names[kNumFactoryPresets] = {
        "Four-Stage Guitar", "Slow Rhodes", "Bass Pocket", "Fast Funk",
        "Warm Six", "Colour Push", "Negative Glass", "Snare Sweep",
        "Soft Orbit", "Breathing Strings", "Late-Night Keys", "Vocal Bloom",
        "Bi-Phase Guitar", "Wide Piano", "Crosscurrent", "Moving Mid-Side",
        "Vowel Motion", "Narrow Wire", "Percussion Formants", "Dark Resonance",
        "Endless Rise", "Endless Fall", "Rhythmic Spiral", "Spectral Quillorn",
    };
    for (int j = 0; j < kNumFactoryPresets; ++j)
        EXPECT_EQ(std::string(FactoryPresets()[static_cast<size_t>(j)].name), names[j]) << j;
}

TEST(FactoryPresets, EveryRowIsAValidStateOfItsFamilyAndIsRecognised)
{
    for (int j = 0; j < kNumFactoryPresets; ++j) {
        const FactoryPreset& row = FactoryPresets()[static_cast<size_t>(j)];
        EXPECT_TRUE(ValidateStateValues(row.values)) << row.name;
        // Presets come in families of four, so j / 4 is the phaser type: rows 0 to 3 are type 0
        // and row 22 is type 5.
        EXPECT_EQ(row.values[kPhaserType], static_cast<float>(j / 4)) << row.name;
        // A row matched against the table must find itself and not an earlier row with close
        // values.
        EXPECT_EQ(FindMatchingFactoryPreset(row.values), j) << row.name;
    }
}

TEST(FactoryPresets, RowsAreTheDefaultsWithTheirSettings)
{
    float expected[kNumParams];
    // Start from the defaults, so every parameter the row does not set has to equal its default.
    std::memcpy(expected, kParamDefaults, sizeof expected);
    expected[kRate] = 0.25f;
    expected[kFeedback] = 18.0f;
    expected[kStereoPhase] = 15.0f;
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(FactoryPresets()[0].values[i], expected[i]) << "Four-Stage Guitar, parameter " << i;

    std::memcpy(expected, kParamDefaults, sizeof expected);
    expected[kPhaserType] = kPhaserBarberpole;
    expected[kStages] = 5.0f;
    expected[kTempoSync] = 1.0f;
    expected[kNoteDivision] = 6.0f;
    expected[kWaveform] = kWaveTriangle;
    expected[kSweepRange] = 5.0f;
    expected[kMix] = 80.0f;
    expected[kDepth] = 95.0f;
    expected[kQ] = 3.0f;
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(FactoryPresets()[22].values[i], expected[i]) << "Rhythmic Spiral, parameter " << i;
}

TEST(FactoryPresets, MakeFactoryPresetSanitisesTheRow)
{
    FactoryPresetTable table{};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The settings include a fractional stepped value, an out-of-range value, a NaN and Rate set
    // twice, so each cleaning rule is exercised.
    MakeFactoryPreset(table, 5, "Test",
                      {{kStages, 2.5f}, {kDirection, -0.5f}, {kCenter, 99999.0f}, {kDepth, nan},
                       {kRate, 1.0f}, {kRate, 2.0f}});
    const FactoryPreset& row = table[5];
    EXPECT_EQ(std::string(row.name), "Test");
    EXPECT_EQ(row.values[kPhaserType], 1.0f);  // index 5 lies in the second family
    EXPECT_EQ(row.values[kStages], 3.0f);      // halves round away from zero
    EXPECT_EQ(row.values[kDirection], 0.0f);   // -1 after rounding, then clamped
    // Center is clamped down to its maximum.
    EXPECT_EQ(row.values[kCenter], 12000.0f);
    // The NaN setting is dropped and the default stays.
    EXPECT_EQ(row.values[kDepth], kParamDefaults[kDepth]);
    EXPECT_EQ(row.values[kRate], 2.0f);        // the later setting wins
    EXPECT_EQ(row.values[kMix], kParamDefaults[kMix]);
}

TEST(FactoryPresets, MatchingUsesEachParametersTolerance)
{
    // The defaults themselves match no preset; -1 means no match.
    EXPECT_EQ(FindMatchingFactoryPreset(kParamDefaults), -1);

    float v[kNumParams];
    std::memcpy(v, FactoryPresets()[16].values, sizeof v);  // Vowel Motion, Center 900
    v[kCenter] = 900.01f;                                    // Center's tolerance is 0.024 Hz
    EXPECT_EQ(FindMatchingFactoryPreset(v), 16);
    // 0.1 Hz off is past Center's tolerance.
    v[kCenter] = 900.1f;
    EXPECT_EQ(FindMatchingFactoryPreset(v), -1);

    std::memcpy(v, FactoryPresets()[16].values, sizeof v);
    v[kStageSpread] = 1.5f + 9e-6f;  // over 2e-6 of its range, but within the 1e-5 floor
    EXPECT_EQ(FindMatchingFactoryPreset(v), 16);
    // 1.2e-5 is past the 1e-5 floor, so the match fails.
    v[kStageSpread] = 1.5f + 1.2e-5f;
    EXPECT_EQ(FindMatchingFactoryPreset(v), -1);
    // A NaN never lies within a tolerance, so it matches nothing.
    v[kStageSpread] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(FindMatchingFactoryPreset(v), -1);
}

}  // namespace
