/*
 * Rasterises one glyph with stb_truetype into an 8-bit coverage bitmap along with its size and
 * offset. An empty or unreadable font returns the default glyph, with width 0.
 */
#include "graphics/vector/tests/gl/stb_reference.h"

// A private copy of the rasteriser with the library's own allocator; most of
// it goes unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace ikit::igfx::testing {

ReferenceGlyph RasteriseReference(const std::vector<unsigned char>& font, int codepoint,
                                  float pixelHeight)
{
  ReferenceGlyph glyph;
  stbtt_fontinfo info;
  if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
    return glyph;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int x1 = 0, y1 = 0;
  // The box is in pixels relative to the pen on the baseline, with y growing downward, so x0 and
  // y0 give the top-left offset of the bitmap.
  stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &glyph.x0, &glyph.y0, &x1, &y1);
  glyph.width = x1 - glyph.x0;
  glyph.height = y1 - glyph.y0;
  // The bitmap is sized to the box before drawing, and its stride equals the width.
  glyph.pixels.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  stbtt_MakeCodepointBitmap(&info, glyph.pixels.data(), glyph.width, glyph.height, glyph.width, scale,
                            scale, codepoint);
  return glyph;
}

}  // namespace ikit::igfx::testing
