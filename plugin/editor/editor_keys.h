// Keys the editor's controls share. UI thread only.
#pragma once

#include "framework/gfx_surface.h"

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;

// Enter or Space: the keys that press a button or open a menu.
inline bool IsActivationKey(const ikit::igfx::KeyPress& key)
{
    return key.key == kKeyEnter || key.key == kKeySpace;
}
