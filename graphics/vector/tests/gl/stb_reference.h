#pragma once
// stb_truetype's own rendering of a glyph, compiled apart from the atlas's
// copy, as the reference the renderer's text must match. Test thread only.

#include <cstdint>
#include <vector>

namespace ikit::igfx::testing {

struct ReferenceGlyph {
  int width = 0, height = 0;
  int x0 = 0, y0 = 0;  // offset of the bitmap from the pen on the baseline
  std::vector<uint8_t> pixels;
};

ReferenceGlyph RasteriseReference(const std::vector<unsigned char>& font, int codepoint,
                                  float pixelHeight);

}  // namespace ikit::igfx::testing
