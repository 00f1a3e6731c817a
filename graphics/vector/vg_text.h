#pragma once
// Text on the renderer context: fonts, drawing UTF-8 strings as textured
// triangles from the glyph atlas, measuring, line breaking, and the font
// images (back-end textures) that carry the atlas's pixels. Glyphs are
// rasterised at their final pixel size (font size x transform scale x device
// pixel ratio). Painting thread only.

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

// One row of broken text: its visible bytes [start, end) and where the next row
// begins.
struct VgTextRow {
  const char* start;
  const char* end;
  const char* next;
};

// Font registry of the context's atlas; -1 on failure or when not found.
int VgCreateFontMem(VgContext* ctx, const char* name, const unsigned char* data, int size,
                    int faceIndex, int ownsData);
int VgFindFont(VgContext* ctx, const char* name);

// Draws the text with the fill paint as its colour; returns the x after it
// (x itself when nothing can be drawn). A null end means the string's end.
float VgText(VgContext* ctx, float x, float y, const char* string, const char* end);
// Advance of the text; bounds (min x, min y, max x, max y of the glyphs and the
// line) when not null. Without a usable font, string, scale or pen: 0, and
// empty bounds at (x, y).
float VgTextBounds(VgContext* ctx, float x, float y, const char* string, const char* end,
                   float* bounds);
// Line height at the current size; unwritten without a usable font.
void VgTextMetrics(VgContext* ctx, float* lineHeight);
// Breaks the text into rows no wider than rowWidth; returns the rows written,
// at most maxRows.
int VgTextBreakLines(VgContext* ctx, const char* string, const char* end, float rowWidth,
                     VgTextRow* rows, int maxRows);

// Text scale of a state's transform: the mean axis scale in steps of 0.01, at most 4.
float VgFontScale(const VgState* state);

// Internal steps, shared by the text operations and the end of a frame.
void VgRenderText(VgContext* ctx, const VgVertex* verts, int nverts);
void VgFlushTextTexture(VgContext* ctx);
int VgAllocTextAtlas(VgContext* ctx);
// After the frame's flush: keeps the newest (largest) font image at index 0 and
// older ones at least as large after it; deletes every other one.
void VgEndFrameFontImages(VgContext* ctx);

}  // namespace ikit::igfx
