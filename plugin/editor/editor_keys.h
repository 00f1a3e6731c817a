// Keys the editor's controls share. UI thread only.
#pragma once

#include "framework/gfx_surface.h"

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;

// Enter or Space: the keys that press a button or open a menu.
inline bool IsActivationKey(const ikit::igfx::KeyPress& key)
{
    return key.key == kKeyEnter || key.key == kKeySpace;
}
