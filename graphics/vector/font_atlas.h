#pragma once
// Glyph atlas of the vector renderer: registered fonts, glyphs rasterised on
// demand into one 8-bit coverage image packed by a skyline packer, text
// iteration into textured quads, and measuring. Single-threaded: the thread that
// owns the renderer context (the UI thread) calls everything here.

#include <cstdint>

#include <stb/stb_truetype.h>

#include "graphics/vector/skyline_packer.h"
#include "graphics/vector/vg_types.h"

namespace ikit::igfx {

inline constexpr int kFontAtlasScratchSize = 96000;
inline constexpr int kFontAtlasMaxStates = 20;
inline constexpr int kFontAtlasHashSize = 256;
// Widths and heights above this would overflow the packer's 16-bit spans.
inline constexpr int kFontAtlasMaxSide = 32767;

// The only orientation the atlas implements: origin top left, y down.
inline constexpr unsigned char kFontAtlasZeroTopLeft = 1;

struct FontAtlasGlyph {
  uint32_t codepoint;
  int index;      // glyph index in the font
  int next;       // older glyph of the same hash chain, -1 at the end
  int16_t size;   // pixel size x 10
  int16_t blur;
  int16_t x0, y0, x1, y1;  // rectangle in the atlas, padding included; x0 = y0 = -1 without bitmap
  int16_t xadv;   // advance, pixels x 10
  int16_t xoff, yoff;  // pen position to the rectangle's top left
};

struct FontAtlasFont {
  stbtt_fontinfo font;
  char name[64];
  const unsigned char* data;
  int dataSize;
  unsigned char freeData;  // the data is freed (free()) with the font
  float ascender;   // fractions of the font height (ascent - descent)
  float descender;
  float lineh;
  FontAtlasGlyph* glyphs;
  int cglyphs;
  int nglyphs;
  int lut[kFontAtlasHashSize];  // newest glyph of each hash chain, -1 when empty
};

// The renderer writes these into state 0 before every text operation.
struct FontAtlasTextState {
  int font;       // index, -1 none
  int align;      // VgAlign flags
  float size;     // pixels
  float spacing;  // extra pixels between glyphs
  float blur;
};

struct FontAtlas {
  int width, height;
  unsigned char flags;
  float itw, ith;  // 1/width, 1/height
  unsigned char* pixels;
  int dirtyRect[4];  // min x, min y, max x, max y; empty is (width, height, 0, 0)
  FontAtlasFont** fonts;
  int cfonts;
  int nfonts;
  SkylinePacker packer;
  unsigned char* scratch;
  int nscratch;
  FontAtlasTextState states[kFontAtlasMaxStates];
  int nstates;
};

struct FontAtlasQuad {
  float x0, y0, x1, y1;  // screen
  float s0, t0, s1, t1;  // texture
};

struct FontAtlasTextIter {
  float x, y, nextx, nexty, scale, spacing;
  uint32_t codepoint;
  int16_t isize, iblur;
  FontAtlasFont* font;
  int prevGlyphIndex;  // -1 when there is none or the last lookup found no glyph
  const char* str;
  const char* next;
  const char* end;
  uint32_t utf8state;
  int bitmapOption;
};

// Null when a size is outside 1..kFontAtlasMaxSide or memory runs out.
FontAtlas* FontAtlasCreate(int width, int height, unsigned char flags);
void FontAtlasDelete(FontAtlas* atlas);

// Returns the new font's index or -1 (null or empty data, a table directory or
// table running past dataSize, a face stb_truetype cannot read, no memory); on
// failure nothing registered changes. With ownsData the bytes (from malloc) are
// the atlas's in every case and are freed on failure too.
int FontAtlasAddFont(FontAtlas* atlas, const char* name, const unsigned char* data, int dataSize,
                     int faceIndex, int ownsData);
// First font whose name equals name exactly, or -1.
int FontAtlasFindFont(const FontAtlas* atlas, const char* name);

// Advance of the text with state 0; bounds (min x, min y, max x, max y) when not
// null. No usable font gives 0 and leaves bounds unwritten.
float FontAtlasTextBounds(FontAtlas* atlas, float x, float y, const char* str, const char* end,
                          float* bounds);
// Vertical extent of a line at y; nothing is written without a usable font.
void FontAtlasLineBounds(FontAtlas* atlas, float y, float* miny, float* maxy);

// 0 when state 0's font is invalid or has no data; a null end means the string's end.
int FontAtlasTextIterInit(FontAtlas* atlas, FontAtlasTextIter* iter, float x, float y,
                          const char* str, const char* end, int bitmapOption);
// 0 at the end of the string. After a 1, prevGlyphIndex == -1 means the code
// point got no glyph (atlas full) and quad was not written.
int FontAtlasTextIterNext(FontAtlas* atlas, FontAtlasTextIter* iter, FontAtlasQuad* quad);

// New pixels of width x height, every cached glyph dropped. Returns 0 and
// changes nothing when the size is outside 1..kFontAtlasMaxSide or memory runs out.
int FontAtlasResetAtlas(FontAtlas* atlas, int width, int height);

// Takes the pixels changed since the last call: returns 1 and writes the
// rectangle (min x, min y, max x, max y) to dirty (when not null), or 0 when
// nothing changed. The rectangle is empty afterwards.
int FontAtlasFlush(FontAtlas* atlas, int* dirty);

// How sizes (x 10) and blur reach the 16-bit glyph fields: truncated toward
// zero, clamped to the field's range, 0 when not finite.
int16_t FontAtlasClampToInt16(float value);

// Options of FontAtlasTextIterInit.
inline constexpr int kFontAtlasBitmapOptional = 0;
inline constexpr int kFontAtlasBitmapRequired = 1;

}  // namespace ikit::igfx
