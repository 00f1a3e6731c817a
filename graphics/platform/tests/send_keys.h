#pragma once
// Real key presses through the system's input queue, for tests that drive
// modal menus and edit boxes. Test (UI) thread.

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace ikit::igfx::testing {

// Each key pressed and released, in order.
inline void SendKeys(std::initializer_list<WORD> keys)
{
  std::vector<INPUT> inputs;
  for (WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(down);
    inputs.push_back(up);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace ikit::igfx::testing
