#pragma once
// Pure translations of Windows input records into the editor's events: key
// text, touch contacts and dropped file paths. UI thread.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/heap_string.h"
#include "graphics/mouse_event.h"

namespace ikit::igfx {

// The key's text from ToUnicode's result and units: true with text (UTF-8, NUL
// padded) when the key gives no character or exactly one (a surrogate pair is
// one); false for a dead key (result < 0) or more than one character.
bool KeyTextFromUnicode(int result, const wchar_t* units, char (&text)[5]);

using TouchMap = std::unordered_map<uint64_t, MouseEvent>;

struct TouchEvents {
  std::vector<MouseEvent> downs;
  std::vector<MouseEvent> ups;
  std::vector<MouseEvent> moves;
};

// Sorts touch records into downs, ups and moves in editor units (hundredths of
// a screen pixel, less the client origin, over the total scale t), keeping the
// map of contacts up to date. A move of a contact that began elsewhere has no
// movement.
TouchEvents TranslateTouchInputs(const TOUCHINPUT* inputs, int count, POINT clientOrigin, float t, TouchMap& map);

// Every path of a file drop in UTF-8, each at its full length; empty names are left out.
std::vector<HeapString> ReadDropPaths(HDROP drop);

}  // namespace ikit::igfx
