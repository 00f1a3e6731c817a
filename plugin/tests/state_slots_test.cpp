/*
 * Checks the A/B state slots against a fake parameter surface that logs every call: the start
 * state, swapping, copying into the stored slot and restoring a factory preset. Surface values,
 * stored values and factory rows are turned into double vectors so each side compares whole, and
 * any application that reaches the host must log exactly the call order NotifiedApplyCalls builds.
 */
#include "plugin/state_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "plugin/factory_presets.h"
#include "plugin/tests/fake_param_surface.h"

namespace {

std::vector<double> Values(const FakeParamSurface& params)
{
    return {params.values, params.values + kNumParams};
}

std::vector<double> Stored(const StateSlots& slots)
{
    std::vector<double> v;
    for (int i = 0; i < kNumParams; ++i)
        v.push_back(slots.StoredValue(i));
    return v;
}

std::vector<double> Row(int preset)
{
    // Rows are kept as floats; widening them to double lets them compare with the surface's values
    // directly.
    const float* v = FactoryPresets()[static_cast<size_t>(preset)].values;
    return {v, v + kNumParams};
}

// Host-notified application: a whole gesture per parameter, then every announcement.
std::vector<LoggedCall> NotifiedApplyCalls()
{
    // With N parameters this gives 6N calls: five per parameter in order, then N announcements
    // once the last gesture has ended.
    std::vector<LoggedCall> calls;
    for (int i = 0; i < kNumParams; ++i) {
        for (ParamCall c :
             {ParamCall::Begin, ParamCall::Store, ParamCall::Perform, ParamCall::End, ParamCall::Push})
            calls.push_back({c, i});
    }
    for (int i = 0; i < kNumParams; ++i)
        calls.push_back({ParamCall::Announce, i});
    return calls;
}

TEST(StateSlots, StartsWithDefaultsStoredPresetZeroAndSlotA)
{
    const StateSlots slots;
    EXPECT_EQ(Stored(slots), std::vector<double>(kParamDefaults, kParamDefaults + kNumParams));
    EXPECT_EQ(slots.PresetIndex(), 0);
    EXPECT_FALSE(slots.SlotBShowing());
}

TEST(StateSlots, SwapExchangesTheSlotsAndTwiceReturnsToTheStart)
{
    FakeParamSurface params;
    StateSlots slots;
    // A factory row makes the showing values differ from the stored defaults, so the exchange can
    // be seen.
    params.SetAll(FactoryPresets()[3].values);
    const std::vector<double> a = Values(params);
    const std::vector<double> b = Stored(slots);

    slots.SwapABSlots(params);
    EXPECT_EQ(Values(params), b);
    EXPECT_EQ(Stored(slots), a);
    EXPECT_TRUE(slots.SlotBShowing());
    EXPECT_EQ(params.log, NotifiedApplyCalls());

    params.log.clear();
    slots.SwapABSlots(params);
    EXPECT_EQ(Values(params), a);
    EXPECT_EQ(Stored(slots), b);
    EXPECT_FALSE(slots.SlotBShowing());
    EXPECT_EQ(params.log, NotifiedApplyCalls());
}

TEST(StateSlots, CopyThenSwapKeepsTheSoundAndShowsSlotB)
{
    FakeParamSurface params;
    StateSlots slots;
    params.SetAll(FactoryPresets()[20].values);

    slots.CopyToStoredSlot(params);
    // Copying only fills the stored slot, so nothing is reported to the host.
    EXPECT_TRUE(params.log.empty());
    EXPECT_FALSE(slots.SlotBShowing());
    EXPECT_EQ(Stored(slots), Row(20));

    slots.SwapABSlots(params);
    EXPECT_EQ(Values(params), Row(20));
    EXPECT_EQ(Stored(slots), Row(20));
    EXPECT_TRUE(slots.SlotBShowing());
}

TEST(StateSlots, RestoreFactoryPresetAppliesTheRowWithHostEditsAndLeavesTheSlots)
{
    FakeParamSurface params;
    StateSlots slots;
    slots.SwapABSlots(params);  // slot B showing
    // The Mix edit copied into the stored slot gives it values that the restore below must leave
    // alone.
    params.values[kMix] = 3.0;
    slots.CopyToStoredSlot(params);
    const std::vector<double> stored = Stored(slots);
    params.log.clear();

    slots.RestoreFactoryPreset(16, params);
    EXPECT_EQ(Values(params), Row(16));
    EXPECT_EQ(slots.PresetIndex(), 16);
    EXPECT_EQ(Stored(slots), stored);
    EXPECT_TRUE(slots.SlotBShowing());
    EXPECT_EQ(params.log, NotifiedApplyCalls());
}

TEST(StateSlots, RestoreFactoryPresetIgnoresIndicesOutsideTheBank)
{
    // -1 is below the bank and kNumFactoryPresets is one past its last row; each index gets fresh
    // objects.
    for (int index : {-1, kNumFactoryPresets, 1000}) {
        FakeParamSurface params;
        StateSlots slots;
        // Preset 5 is loaded first so an unchanged index can be told apart from the starting index
        // 0.
        slots.RestoreFactoryPreset(5, params);
        params.log.clear();
        const std::vector<double> before = Values(params);

        slots.RestoreFactoryPreset(index, params);
        EXPECT_EQ(Values(params), before) << index;
        EXPECT_EQ(slots.PresetIndex(), 5) << index;
        EXPECT_TRUE(params.log.empty()) << index;
    }
}

}  // namespace
