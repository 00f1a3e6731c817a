#pragma once
// The text scale a renderer text operation works at, and the atlas state it
// writes first. Painting thread only.

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

struct FontAtlasFont;

struct VgTextScale {
  float scale;     // frame units to atlas pixels
  float invscale;  // and back
};

// Writes the state's text settings at the scale into the atlas's state 0.
// False, with nothing written, when the state has no font (-1) or the scale
// rounds to 0.
bool VgBeginText(VgContext* ctx, VgTextScale* out);

// The state's font when it is registered and has data, else null.
const FontAtlasFont* VgUsableFont(const VgContext* ctx);

}  // namespace ikit::igfx
