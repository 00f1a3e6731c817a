#include "ikit_vst3_keys.h"

#include <windows.h>

#include "abi/plug_view.h"

namespace ikit {

namespace {

// VST3 key codes 1..56 in order, as Windows virtual keys.
constexpr uint8_t kVirtualKeys[] = {
    VK_BACK, VK_TAB, VK_CLEAR, VK_RETURN, VK_PAUSE, VK_ESCAPE, VK_SPACE, VK_NEXT, VK_END, VK_HOME,  // 1..10
    VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_PRIOR, VK_NEXT, VK_SELECT, VK_PRINT, VK_RETURN,          // 11..19
    VK_SNAPSHOT, VK_INSERT, VK_DELETE, VK_HELP,                                                    // 20..23
    VK_NUMPAD0, VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD3, VK_NUMPAD4,                                    // 24..28
    VK_NUMPAD5, VK_NUMPAD6, VK_NUMPAD7, VK_NUMPAD8, VK_NUMPAD9,                                    // 29..33
    VK_MULTIPLY, VK_ADD, VK_SEPARATOR, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE,                         // 34..39
    VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,         // 40..51
    VK_NUMLOCK, VK_SCROLL, VK_SHIFT, VK_CONTROL, VK_MENU,                                          // 52..56
};
static_assert(sizeof(kVirtualKeys) == 56);

constexpr int kCharacterKeyCode = 57;  // a key known only by its character, like code 0
constexpr int kAsciiKeyBase = 128;     // codes from here carry a character + 80
constexpr int kAsciiKeyOffset = 80;

int CharacterToVK(char c)
{
    if (c == 0)
        return 0;
    const SHORT scan = VkKeyScanExA(c, GetKeyboardLayout(0));
    // The high byte holds the shift state the character needs (Ctrl+C arrives
    // as 0x03, which scans as Ctrl + 'C'); the editor matches the bare key.
    return scan == -1 ? 0 : (scan & 0xFF);
}

}  // namespace

int VST3KeyCodeToVK(int keyCode, char firstTextByte)
{
    if (keyCode == 0 || keyCode == kCharacterKeyCode)
        return CharacterToVK(firstTextByte);
    if (keyCode >= 1 && keyCode <= static_cast<int>(sizeof(kVirtualKeys)))
        return kVirtualKeys[keyCode - 1];
    if (keyCode >= kAsciiKeyBase)
        return keyCode - kAsciiKeyOffset;
    return 0;
}

igfx::KeyPress VST3KeyToKeyPress(char16_t character, int keyCode, int modifiers)
{
    if (character == 0) {
        if (keyCode & 0x80)
            character = static_cast<char16_t>((keyCode & 0xFF) - kAsciiKeyOffset);
        else if (keyCode == kVST3SpaceKeyCode)
            character = u' ';
    }
    igfx::KeyPress key;
    if (character != 0 && character < 0x80)
        key.text[0] = static_cast<char>(character);
    key.key = VST3KeyCodeToVK(keyCode, key.text[0]);
    key.shift = (modifiers & vst3::kShiftKey) != 0;
    key.control = (modifiers & vst3::kCommandKey) != 0;
    key.alt = (modifiers & vst3::kAlternateKey) != 0;
    return key;
}

}  // namespace ikit
