// What the editor's controls need from the plug-in, and nothing more: the A/B
// slots, the factory presets, the engine's meters and sweep, and parameter
// values. The plug-in and the standalone program hand the same editor an
// object of this kind. UI thread only.
#pragma once

#include "engine/phaser_engine.h"

class EditorPlugin {
public:
    virtual ~EditorPlugin() = default;

    // A parameter's current value in real units.
    virtual double ParamValue(int paramIndex) const = 0;

    virtual void SwapABSlots() = 0;
    virtual void CopyToStoredSlot() = 0;
    virtual bool SlotBShowing() const = 0;

    // Out-of-range indices are ignored.
    virtual void RestoreFactoryPreset(int index) = 0;
    // 0..23 when the current settings are a factory preset, else -1.
    virtual int FindMatchingFactoryPreset() const = 0;

    virtual EngineMeters GetEngineMeters() const = 0;
    virtual SweepSnapshot GetSweepSnapshot() = 0;
};
