/*
 * Decides from parameter values which page controls are greyed out. PhaserFamily turns the type
 * parameter into an integer, IsControlDisabled applies the per-parameter rules, and
 * ApplyDisabledRule greys a widget only when its state changes.
 */
#include "plugin/editor/disabled_rules.h"

#include <algorithm>
#include <cmath>

int PhaserFamily(const EditorPlugin& plugin)
{
    const double value = plugin.ParamValue(kPhaserType);
    if (!std::isfinite(value))
        return 0;
    // Narrowed first so the truncation never meets a value an int cannot hold.
    return static_cast<int>(std::clamp(value, -2.0, static_cast<double>(kNumPhaserTypes) + 1.0));
}

bool IsControlDisabled(int paramIndex, const EditorPlugin& plugin)
{
    // Sync counts as on at 0.5 or more. Rate and Note Division are always in opposite states.
    const bool synced = plugin.ParamValue(kTempoSync) >= 0.5;
    switch (paramIndex) {
    case kRate: return synced;
    case kNoteDivision: return !synced;
    case kQ: {
        const int family = PhaserFamily(plugin);
        return family != kPhaserResonant && family != kPhaserBarberpole;
    }
    case kBankBalance:
    case kBankOffset: return PhaserFamily(plugin) != kPhaserDualBank;
    default: return false;
    }
}

void ApplyDisabledRule(ikit::igfx::IWidget& control, const EditorPlugin* plugin)
{
    // Without a plug-in the control counts as enabled, so a greyed control is enabled again.
    const bool disabled = plugin && IsControlDisabled(control.GetParamIdx(0), *plugin);
    if (disabled != control.IsGreyedOut()) {
        control.SetGreyedOut(disabled);
        control.MarkDirty(false, -1);
    }
}
