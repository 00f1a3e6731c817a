// Host key events of the VST3 view turned into the editor's key record.
// Pure functions over the calling thread's keyboard layout; the host's UI thread.
#pragma once

#include <cstdint>

#include "framework/gfx_surface.h"

namespace ikit {

// The VST3 key code of the space bar.
inline constexpr int kVST3SpaceKeyCode = 7;

// Windows virtual key of a VST3 key code. Codes without a key of their own
// (0 and 57) take the key of the character's first UTF-8 byte in the current
// layout, without its shift state; 0 when there is none.
int VST3KeyCodeToVK(int keyCode, char firstTextByte);

// The editor's key record of a host key event. A character that is not ASCII
// gives no text.
igfx::KeyPress VST3KeyToKeyPress(char16_t character, int keyCode, int modifiers);

}  // namespace ikit
