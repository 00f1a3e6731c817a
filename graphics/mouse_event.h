// Pointer input records built by the platform layer, in editor units.
// Plain value types; UI thread.
#pragma once

#include <cstdint>

namespace ikit::igfx {

struct MouseModifiers {
    bool left = false;
    bool right = false;
    bool shift = false;
    bool control = false;
    bool alt = false;
    uint64_t touchId = 0;     // 0 for the mouse
    float touchRadius = 0.0f; // contact width of touch input, else 0
};

struct MouseEvent {
    float x = 0.0f;
    float y = 0.0f;
    float dX = 0.0f;  // movement since the last event
    float dY = 0.0f;
    MouseModifiers modifiers;
};

}  // namespace ikit::igfx
