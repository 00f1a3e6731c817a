/*
 * Turns raw Windows input records into editor values: one keystroke's UTF-16 units into NUL-padded
 * UTF-8, a batch of touch records into down, up and move events in editor coordinates, and a shell
 * drop handle into UTF-8 paths. The caller's touch map carries each contact's latest event from
 * one batch to the next. A down adds the contact, a move replaces it and an up removes it, so a
 * move can report how far it went.
 */
#include "graphics/platform/input_translation.h"

#include <shellapi.h>

#include <cstring>

#include "framework/heap_buffer.h"
#include "framework/utf8.h"
#include "graphics/platform/sfnt_font_info.h"

namespace ikit::igfx {

namespace {
bool IsHighSurrogate(wchar_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(wchar_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

bool KeyTextFromUnicode(int result, const wchar_t* units, char (&text)[5])
{
  // Cleared first, so every return, false included, leaves a NUL-terminated string. Five bytes
  // hold the longest UTF-8 character, four bytes, plus the terminator.
  std::memset(text, 0, sizeof(text));
  if (result == 0) return true;
  uint32_t cp = 0;
  if (result == 1 && !IsHighSurrogate(units[0]) && !IsLowSurrogate(units[0])) {
    cp = units[0];
  } else if (result == 2 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1])) {
    // Pair decoding: units 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which
    // is four UTF-8 bytes.
    cp = 0x10000 + ((units[0] - 0xD800u) << 10) + (units[1] - 0xDC00u);
  } else {
    return false;
  }
  HeapString utf8;
  AppendUtf8(utf8, cp);
  std::memcpy(text, utf8.Get(), static_cast<size_t>(utf8.Length()));
  return true;
}

TouchEvents TranslateTouchInputs(const TOUCHINPUT* inputs, int count, POINT clientOrigin, float t, TouchMap& map)
{
  TouchEvents events;
  for (int i = 0; i < count; ++i) {
    const TOUCHINPUT& input = inputs[i];
    MouseEvent e;
    // Touch coordinates arrive in hundredths of a screen pixel, and the integer division truncates
    // them before the client origin is taken off. With x 12345, origin 100 and t 1.5: 123 - 100 =
    // 23, and 23 / 1.5 is about 15.33.
    e.x = static_cast<float>(input.x / 100 - clientOrigin.x) / t;
    e.y = static_cast<float>(input.y / 100 - clientOrigin.y) / t;
    e.modifiers.touchId = static_cast<uint64_t>(input.dwID);
    e.modifiers.touchRadius = (input.dwMask & TOUCHINPUTMASKF_CONTACTAREA) ? static_cast<float>(input.cxContact) : 0.0f;
    if (input.dwFlags & TOUCHEVENTF_DOWN) {
      events.downs.push_back(e);
      map.emplace(e.modifiers.touchId, e);
    } else if (input.dwFlags & TOUCHEVENTF_UP) {
      map.erase(e.modifiers.touchId);
      events.ups.push_back(e);
    } else if (input.dwFlags & TOUCHEVENTF_MOVE) {
      const auto previous = map.find(e.modifiers.touchId);
      if (previous != map.end()) {
        // The delta is taken from the contact's last recorded position. Without an entry, dX and
        // dY stay as MouseEvent sets them.
        e.dX = e.x - previous->second.x;
        e.dY = e.y - previous->second.y;
      }
      events.moves.push_back(e);
      map[e.modifiers.touchId] = e;
    }
  }
  return events;
}

std::vector<HeapString> ReadDropPaths(HDROP drop)
{
  std::vector<HeapString> paths;
  // An index of 0xFFFFFFFF asks for the number of dropped files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // With a null buffer the call returns the name's length in units without the terminator, hence
    // the + 1 below.
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0) continue;  // an empty name is no file
    TypedBuffer<wchar_t> wide;
    HeapString path;
    if (wide.Resize(static_cast<int>(length) + 1)) {
      // Keeps the buffer a valid empty string should the copying call write nothing.
      wide.Get()[0] = 0;
      DragQueryFileW(drop, i, wide.Get(), length + 1);
      WideToUtf8(wide.Get(), path);
    }
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace ikit::igfx
