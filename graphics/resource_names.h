#pragma once
// How resource names are searched: the order of scales tried for a bitmap and
// the names of its scale variants. Pure functions, any thread.

#include "framework/heap_string.h"

namespace ikit::igfx {

// The scale tried after `tried` when looking for target: the target first, then
// 3, then downwards (skipping the target). 0 or less ends the search; a target of
// 0 or less has nothing to try.
int NextResourceScale(int target, int tried);

// name at scale 1; otherwise the name with "@<scale>x" before its extension
// (knob.png at 2: knob@2x.png), cut to the name's length plus 3 characters.
// The extension starts at the last '.' after the last '/' or '\'.
void ScaledResourceName(const char* name, int scale, HeapString& out);

// The text after the last '.' anywhere in the name; the whole name without one.
const char* BitmapExtension(const char* name);

}  // namespace ikit::igfx
