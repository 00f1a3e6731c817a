// An editor plug-in for tests that do not need the real one: values and meters
// are set by the test, and the operations the controls call are counted.
// Test thread only.
#pragma once

#include <vector>

#include "plugin/editor/editor_plugin.h"

class FakeEditorPlugin final : public EditorPlugin {
public:
    double values[kNumParams] = {};
    bool slotB = false;
    int matchedPreset = -1;
    EngineMeters meters{0.0f, 0.0f, 0.0f, 0.0f};
    SweepSnapshot sweep{};
    int swaps = 0;
    int copies = 0;
    std::vector<int> restored;

    double ParamValue(int paramIndex) const override { return values[paramIndex]; }
    void SwapABSlots() override
    {
        ++swaps;
        slotB = !slotB;
    }
    void CopyToStoredSlot() override { ++copies; }
    bool SlotBShowing() const override { return slotB; }
    void RestoreFactoryPreset(int index) override { restored.push_back(index); }
    int FindMatchingFactoryPreset() const override { return matchedPreset; }
    EngineMeters GetEngineMeters() const override { return meters; }
    SweepSnapshot GetSweepSnapshot() override { return sweep; }
};
