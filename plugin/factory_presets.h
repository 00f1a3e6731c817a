// The 24 factory presets, four per phaser family in family order, and the test that
// recognises the current settings as one of them. Pure data and functions: no
// framework or platform code. The table is built once on first use (safe from any
// thread) and is read-only afterwards.
#pragma once

#include <array>
#include <initializer_list>

#include "plugin/parameter_table.h"

inline constexpr int kNumFactoryPresets = 24;
inline constexpr int kFactoryPresetsPerFamily = 4;

struct FactoryPreset {
    const char* name;
    float values[kNumParams];  // real units, parameter index order
};

using FactoryPresetTable = std::array<FactoryPreset, kNumFactoryPresets>;

struct PresetSetting {
    int param;
    float value;
};

const FactoryPresetTable& FactoryPresets();

// Row `index` of `table`: the defaults, the family that the index implies, then the
// settings in order; every value made safe the way the engine sanitises them.
void MakeFactoryPreset(FactoryPresetTable& table, int index, const char* name,
                       std::initializer_list<PresetSetting> settings);

// The first row whose every value lies within its parameter's tolerance of `values`,
// or -1 when the settings are custom.
int FindMatchingFactoryPreset(const float values[kNumParams]);
