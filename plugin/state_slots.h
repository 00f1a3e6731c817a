// The plug-in's state beyond its parameters: the A/B slot that is not showing, the
// last factory preset and which slot shows, with the operations that save, restore,
// swap and copy them. Every operation runs on the UI (main) thread; each word is
// written by one atomic exchange so other threads read it whole.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>

#include "plugin/param_surface.h"
#include "plugin/quillorn_state.h"

class StateSlots {
public:
    StateSlots();  // stored slot at the defaults, preset 0, slot A showing

    QuillornState Capture(const ParamSurface& params) const;
    StateStreamBytes CaptureStream(const ParamSurface& params, bool hostBypass) const;

    // The record must fill `chunk` exactly from `start` on. Returns the position after
    // it, or -1 with nothing changed when the record is refused.
    int UnserializeState(std::span<const uint8_t> chunk, int start, ParamSurface& params);

    // A whole 344-byte stream. Returns its host-bypass switch, or nothing (and changes
    // nothing) when the stream is refused.
    std::optional<bool> RestoreStream(std::span<const uint8_t> stream, ParamSurface& params);

    void CopyToStoredSlot(const ParamSurface& params);
    void SwapABSlots(ParamSurface& params);
    // Out-of-range indices are ignored; the A/B slots are left alone.
    void RestoreFactoryPreset(int index, ParamSurface& params);

    float StoredValue(int index) const
    {
        return mStoredValues[static_cast<size_t>(index)].load(std::memory_order_relaxed);
    }
    int32_t PresetIndex() const { return mPresetIndex.load(std::memory_order_relaxed); }
    bool SlotBShowing() const { return mActiveSlot.load(std::memory_order_relaxed); }

private:
    void Restore(const QuillornState& state, ParamSurface& params);

    std::array<std::atomic<float>, kNumParams> mStoredValues;
    std::atomic<int32_t> mPresetIndex{0};
    std::atomic<bool> mActiveSlot{false};  // false: slot A shows, B is stored
};
