/*
 * Builds the factory preset table once, on the first call to FactoryPresets, and matches live
 * settings against it. Each row starts from the parameter defaults, takes its family from its
 * index, applies its listed settings and is passed through the engine's SanitizeParams before it
 * is stored, so a stored row holds sanitised values rather than the literal settings.
 * FindMatchingFactoryPreset then compares a full parameter set with each row in index order under
 * a per-parameter tolerance.
 */
#include "plugin/factory_presets.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/phaser_engine.h"

namespace {

// Rows are grouped four to a family in family order because MakeFactoryPreset derives the family
// from the index, so moving a preset into another group changes its family. List parameters take
// their choice index as a float: kStages 2 picks "6" from the stage texts, as in "Warm Six".
FactoryPresetTable BuildFactoryPresets()
{
    // Value-initialised, so a row never passed to MakeFactoryPreset would keep a null name and
    // zero values.
    FactoryPresetTable t{};
    // JFET Sweep
    MakeFactoryPreset(t, 0, "Four-Stage Guitar", {{kRate, 0.25f}, {kFeedback, 18.0f}, {kStereoPhase, 15.0f}});
    MakeFactoryPreset(t, 1, "Slow Rhodes",
                      {{kStages, 2.0f}, {kRate, 0.08f}, {kSweepRange, 5.0f}, {kDepth, 80.0f},
                       {kCenter, 800.0f}, {kStereoPhase, 90.0f}});
    MakeFactoryPreset(t, 2, "Bass Pocket",
                      {{kRate, 0.18f}, {kDepth, 35.0f}, {kSweepRange, 2.0f}, {kCenter, 380.0f},
                       {kMix, 30.0f}, {kFeedback, 8.0f}, {kLowCut, 100.0f}});
    MakeFactoryPreset(t, 3, "Fast Funk",
                      {{kRate, 1.4f}, {kSweepRange, 2.5f}, {kDepth, 70.0f}, {kFeedback, 28.0f},
                       {kCenter, 1000.0f}, {kDrive, 15.0f}});
    // OTA Sweep
    MakeFactoryPreset(t, 4, "Warm Six",
                      {{kStages, 2.0f}, {kDrive, 22.0f}, {kRate, 0.4f}, {kCenter, 900.0f},
                       {kFeedback, 30.0f}});
    MakeFactoryPreset(t, 5, "Colour Push",
                      {{kDrive, 38.0f}, {kFeedback, 60.0f}, {kSweepRange, 3.0f}, {kHighCut, 14000.0f},
                       {kStages, 3.0f}});
    MakeFactoryPreset(t, 6, "Negative Glass",
                      {{kFeedback, -55.0f}, {kRate, 0.14f}, {kStageSpread, 1.3f}, {kCenter, 1400.0f},
                       {kStereoPhase, 180.0f}});
    MakeFactoryPreset(t, 7, "Snare Sweep",
                      {{kDepth, 18.0f}, {kEnvelopeAmount, 80.0f}, {kEnvelopeAttack, 2.0f},
                       {kEnvelopeRelease, 180.0f}, {kRate, 0.5f}, {kCenter, 450.0f}, {kFeedback, 38.0f}});
    // Optical Sweep
    MakeFactoryPreset(t, 8, "Soft Orbit",
                      {{kRate, 0.1f}, {kSweepRange, 5.0f}, {kDepth, 90.0f}, {kStageSpread, 0.9f},
                       {kFeedback, 10.0f}});
    MakeFactoryPreset(t, 9, "Breathing Strings",
                      {{kStages, 3.0f}, {kEnvelopeAmount, 45.0f}, {kEnvelopeRelease, 900.0f},
                       {kDepth, 35.0f}, {kCenter, 1200.0f}, {kRate, 0.12f}});
    MakeFactoryPreset(t, 10, "Late-Night Keys",
                      {{kRate, 0.18f}, {kEnvelopeAmount, 45.0f}, {kStageSpread, 1.8f}, {kDrive, 12.0f},
                       {kCenter, 600.0f}});
    MakeFactoryPreset(t, 11, "Vocal Bloom",
                      {{kDucking, 50.0f}, {kDuckRelease, 400.0f}, {kMix, 40.0f}, {kRate, 0.22f},
                       {kCenter, 1100.0f}, {kEnvelopeAmount, -28.0f}});
    // Dual Bank
    MakeFactoryPreset(t, 12, "Bi-Phase Guitar",
                      {{kStages, 2.0f}, {kBankOffset, 1.1f}, {kRate, 0.32f}, {kFeedback, 25.0f},
                       {kSweepRange, 3.5f}});
    MakeFactoryPreset(t, 13, "Wide Piano",
                      {{kStages, 3.0f}, {kBankOffset, 0.6f}, {kWidth, 145.0f}, {kStereoPhase, 130.0f},
                       {kRate, 0.12f}, {kMix, 55.0f}});
    MakeFactoryPreset(t, 14, "Crosscurrent",
                      {{kFeedback, -45.0f}, {kCrossfeed, 70.0f}, {kBankOffset, -1.2f},
                       {kBankBalance, 25.0f}, {kRate, 0.6f}});
    // Enum choices are stored as their float index, like any other parameter value.
    MakeFactoryPreset(t, 15, "Moving Mid-Side",
                      {{kRouting, static_cast<float>(kRoutingMidSide)}, {kStereoPhase, 120.0f},
                       {kBankOffset, 1.5f}, {kBankBalance, -25.0f}, {kStages, 3.0f}, {kRate, 0.16f}});
    // Resonant
    MakeFactoryPreset(t, 16, "Vowel Motion",
                      {{kStages, 1.0f}, {kQ, 4.0f}, {kStageSpread, 1.5f}, {kCenter, 900.0f},
                       {kSweepRange, 2.0f}, {kRate, 0.45f}, {kFeedback, 10.0f}});
    MakeFactoryPreset(t, 17, "Narrow Wire",
                      {{kStages, 1.0f}, {kQ, 9.0f}, {kCenter, 2200.0f}, {kSweepRange, 1.5f},
                       {kDepth, 80.0f}, {kFeedback, -10.0f}, {kRate, 0.25f}});
    MakeFactoryPreset(t, 18, "Percussion Formants",
                      {{kStages, 2.0f}, {kQ, 3.0f}, {kEnvelopeAmount, 65.0f}, {kEnvelopeAttack, 1.0f},
                       {kEnvelopeRelease, 120.0f}, {kDepth, 20.0f}, {kCenter, 600.0f}});
    MakeFactoryPreset(t, 19, "Dark Resonance",
                      {{kStages, 3.0f}, {kQ, 2.5f}, {kCenter, 300.0f}, {kStageSpread, 2.0f},
                       {kSweepRange, 2.0f}, {kFeedback, -40.0f}, {kRate, 0.08f}});
    // Barberpole
    MakeFactoryPreset(t, 20, "Endless Rise",
                      {{kStages, 5.0f}, {kRate, 0.08f}, {kDepth, 100.0f}, {kSweepRange, 6.0f},
                       {kMix, 80.0f}, {kQ, 4.0f}, {kCenter, 900.0f}, {kFeedback, 10.0f}});
    // Direction 1 is the second direction text, "Reverse", which the Barberpole help describes as
    // falling.
    MakeFactoryPreset(t, 21, "Endless Fall",
                      {{kStages, 5.0f}, {kDirection, 1.0f}, {kRate, 0.1f}, {kDepth, 100.0f},
                       {kSweepRange, 6.0f}, {kMix, 80.0f}, {kQ, 5.0f}, {kCenter, 1100.0f}});
    MakeFactoryPreset(t, 22, "Rhythmic Spiral",
                      {{kStages, 5.0f}, {kTempoSync, 1.0f}, {kNoteDivision, 6.0f},
                       {kWaveform, static_cast<float>(kWaveTriangle)}, {kSweepRange, 5.0f},
                       {kMix, 80.0f}, {kDepth, 95.0f}, {kQ, 3.0f}});
    MakeFactoryPreset(t, 23, "Spectral Quillorn",
                      {{kStages, 7.0f}, {kRate, 0.05f}, {kSweepRange, 8.0f}, {kDepth, 100.0f},
                       {kMix, 85.0f}, {kQ, 6.0f}, {kCenter, 800.0f}, {kStereoPhase, 180.0f},
                       {kFeedback, -15.0f}});
    return t;
}

}  // namespace

const FactoryPresetTable& FactoryPresets()
{
    // A function-local static: built on the first call, then the same table is returned on every
    // later call.
    static const FactoryPresetTable table = BuildFactoryPresets();
    return table;
}

void MakeFactoryPreset(FactoryPresetTable& table, int index, const char* name,
                       std::initializer_list<PresetSetting> settings)
{
    // An out-of-range index leaves the table untouched and reports nothing.
    if (index < 0 || index >= kNumFactoryPresets)
        return;
    float v[kNumParams];
    // Starting from every default means parameters a preset does not list keep their default
    // values.
    std::memcpy(v, kParamDefaults, sizeof v);
    // Integer division gives the family: index 13 / 4 = 3, the fourth family name, Dual Bank.
    v[kPhaserType] = static_cast<float>(index / kFactoryPresetsPerFamily);
    // Settings are applied in order, so a parameter listed twice keeps its last value;
    // out-of-range parameter indices are skipped.
    for (const PresetSetting& s : settings) {
        if (s.param >= 0 && s.param < kNumParams)
            v[s.param] = s.value;
    }
    // A setting that SanitizeParams alters is stored in its altered form, which is the form
    // matching later compares against.
    const auto safe = SanitizeParams(v);
    FactoryPreset& row = table[static_cast<size_t>(index)];
    row.name = name;
    std::copy(safe.begin(), safe.end(), row.values);
}

int FindMatchingFactoryPreset(const float values[kNumParams])
{
    const FactoryPresetTable& table = FactoryPresets();
    // Rows are tried in index order and the first full match wins, so of two identical rows the
    // lower index is returned.
    for (int j = 0; j < kNumFactoryPresets; ++j) {
        const float* row = table[static_cast<size_t>(j)].values;
        bool matches = true;
        // The inner loop stops at the first parameter found out of tolerance.
        for (int i = 0; i < kNumParams && matches; ++i) {
            // Relative to the range, so Hz-wide and unit-wide parameters are judged
            // alike; the floor keeps small ranges from demanding exact bits.
            const float tol = std::max((kParamMaxs[i] - kParamMins[i]) * 2e-6f, 1e-5f);
            // With the tolerance above, a range of 20 to 20000 gives 19980 × 2e-6 ≈ 0.04, and any
            // range under 5 wide falls to the 1e-5 floor. A NaN in values fails this test, so it
            // never matches a row.
            matches = std::fabs(values[i] - row[i]) <= tol;
        }
        if (matches)
            return j;
    }
    return -1;
}
