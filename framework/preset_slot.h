// One stored preset: a name and a state as the plug-in's state writer made it.
// Filled once, then only read. UI thread.
#pragma once

#include "framework/state_chunk.h"

namespace ikit {

struct PresetSlot {
    static constexpr int kNameBytes = 256;

    PresetSlot() { SetName("empty"); }
    // Longer names are cut to 255 bytes.
    void SetName(const char* text);

    bool initialized = false;
    char name[kNameBytes] = {};
    StateChunk data;
};

}  // namespace ikit
