#pragma once
// The atlas's own steps, shared by its files and open to its tests. Same thread
// as the atlas.

#include <cstddef>
#include <cstdint>

#include "graphics/vector/font_atlas.h"

namespace ikit::igfx {

// stb_truetype's allocator: blocks from the fixed scratch, null when it is full.
void* FontAtlasScratchAlloc(size_t size, void* userdata);

// Cached glyph of (codepoint, isize, iblur), rasterised and packed when
// bitmapOption asks for it; null when isize < 2, the atlas is full or memory
// runs out.
FontAtlasGlyph* FontAtlasGetGlyph(FontAtlas* atlas, FontAtlasFont* font, uint32_t codepoint, int16_t isize,
                                  int16_t iblur, int bitmapOption);

// Moves the pen past glyph (kerned against prevGlyphIndex) and writes its quad.
void FontAtlasGetQuad(const FontAtlas* atlas, FontAtlasFont* font, int prevGlyphIndex,
                      const FontAtlasGlyph* glyph, float scale, float spacing, float* x, float* y,
                      FontAtlasQuad* q);

// Offset from y to the baseline for the vertical alignment flags.
float FontAtlasVertAlign(const FontAtlasFont* font, int align, int16_t isize);

// One smoothing pass there and back along every row (Rows) or column (Cols) of a
// w x h block in a stride-wide image; alpha is the 16.16 smoothing factor.
void FontAtlasBlurRows(unsigned char* dst, int w, int h, int stride, int alpha);
void FontAtlasBlurCols(unsigned char* dst, int w, int h, int stride, int alpha);

// Grows the dirty rectangle over (x0, y0)-(x1, y1).
void FontAtlasMarkDirty(FontAtlas* atlas, int x0, int y0, int x1, int y1);

}  // namespace ikit::igfx
