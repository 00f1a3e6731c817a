/*
 * Manages the lifetime of the glyph atlas: creating it with its pixel image, scratch block and
 * skyline packer, registering fonts from memory, tracking the dirty rectangle, and resetting to a
 * new size. The pixels, the packer and each font's glyph cache must agree. Resetting therefore
 * drops every cached glyph and re-adds the 2 x 2 white block that creation also packs first.
 * stb_truetype's allocations come from the fixed scratch through FontAtlasScratchAlloc, which
 * finds the atlas through the font's userdata. nscratch is rewound before each operation that
 * needs scratch space.
 */
#include "graphics/vector/font_atlas.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "graphics/vector/font_atlas_data_check.h"
#include "graphics/vector/font_atlas_internal.h"

namespace ikit::igfx {

namespace {

constexpr int kInitialFonts = 4;
constexpr int kInitialGlyphs = 256;

bool SizeUsable(int width, int height)
{
  return width >= 1 && width <= kFontAtlasMaxSide && height >= 1 && height <= kFontAtlasMaxSide;
}

unsigned char* AllocPixels(int width, int height)
{
  return static_cast<unsigned char*>(std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 1));
}

// Sets min above max, so the rectangle counts as empty and the first FontAtlasMarkDirty call takes
// its corners directly.
void ClearDirty(FontAtlas* atlas)
{
  atlas->dirtyRect[0] = atlas->width;
  atlas->dirtyRect[1] = atlas->height;
  atlas->dirtyRect[2] = 0;
  atlas->dirtyRect[3] = 0;
}

void SetSize(FontAtlas* atlas, int width, int height)
{
  atlas->width = width;
  atlas->height = height;
  // Reciprocals turn pixel positions into texture coordinates by multiplication.
  atlas->itw = 1.0f / static_cast<float>(width);
  atlas->ith = 1.0f / static_cast<float>(height);
}

// Solid 2 x 2 pixels for untextured draws that go through the text shader.
void AddWhiteBlock(FontAtlas* atlas)
{
  int gx = 0, gy = 0;
  // With the packer full, the atlas simply has no white block.
  if (!SkylineAddRect(&atlas->packer, 2, 2, &gx, &gy)) return;
  for (int y = 0; y < 2; y++)
    for (int x = 0; x < 2; x++) atlas->pixels[(gx + x) + (gy + y) * atlas->width] = 255;
  FontAtlasMarkDirty(atlas, gx, gy, gx + 2, gy + 2);
}

void ForgetGlyphs(FontAtlasFont* font)
{
  font->nglyphs = 0;
  // Emptying every hash chain head is enough, because lookups only reach glyphs through lut.
  for (int& entry : font->lut) entry = -1;
}

void FreeFont(FontAtlasFont* font)
{
  if (!font) return;
  if (font->freeData) std::free(const_cast<unsigned char*>(font->data));
  std::free(font->glyphs);
  std::free(font);
}

bool GrowFontArray(FontAtlas* atlas)
{
  if (atlas->nfonts + 1 <= atlas->cfonts) return true;
  // Growth doubles the capacity, for example 4 to 8 to 16; a capacity of 0 starts at 8.
  const int capacity = atlas->cfonts == 0 ? 8 : atlas->cfonts * 2;
  void* grown = std::realloc(atlas->fonts, sizeof(FontAtlasFont*) * capacity);
  if (!grown) return false;
  atlas->fonts = static_cast<FontAtlasFont**>(grown);
  atlas->cfonts = capacity;
  return true;
}

// Reads the face's metrics; false for data stb_truetype refuses or a face of no height.
bool OpenFace(FontAtlas* atlas, FontAtlasFont* font, int offset)
{
  // userdata carries the atlas to FontAtlasScratchAlloc; it is set before and after initialisation
  // so that it holds the atlas in both phases.
  font->font.userdata = atlas;
  if (!stbtt_InitFont(&font->font, font->data, offset)) return false;
  font->font.userdata = atlas;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&font->font, &ascent, &descent, &lineGap);
  // Every size divides by this height.
  const int fh = ascent - descent;
  if (fh <= 0) return false;
  // Example: ascent 1900, descent -500, lineGap 0 gives fh 2400, ascender 0.79, descender -0.21
  // and lineh 1.0.
  font->ascender = static_cast<float>(ascent) / static_cast<float>(fh);
  font->descender = static_cast<float>(descent) / static_cast<float>(fh);
  font->lineh = static_cast<float>(fh + lineGap) / static_cast<float>(fh);
  return true;
}

}  // namespace

void FontAtlasMarkDirty(FontAtlas* atlas, int x0, int y0, int x1, int y1)
{
  int* d = atlas->dirtyRect;
  // Only grows, never shrinks; on an empty rectangle (width, height, 0, 0), marking (4, 4, 6, 6)
  // gives exactly (4, 4, 6, 6).
  if (x0 < d[0]) d[0] = x0;
  if (y0 < d[1]) d[1] = y0;
  if (x1 > d[2]) d[2] = x1;
  if (y1 > d[3]) d[3] = y1;
}

void* FontAtlasScratchAlloc(size_t size, void* userdata)
{
  FontAtlas* atlas = static_cast<FontAtlas*>(userdata);
  // Rounds up to 16 bytes, so 17 becomes 32; a rounded value below size means the addition wrapped
  // around.
  const size_t rounded = (size + 0xf) & ~static_cast<size_t>(0xf);
  // Blocks are never freed one by one; the space comes back only when a caller resets nscratch.
  if (rounded < size || rounded > static_cast<size_t>(kFontAtlasScratchSize - atlas->nscratch)) return nullptr;
  unsigned char* block = atlas->scratch + atlas->nscratch;
  atlas->nscratch += static_cast<int>(rounded);
  return block;
}

int16_t FontAtlasClampToInt16(float value)
{
  // NaN and infinities become 0; finite values are clamped, then truncated toward zero, so -3.7
  // gives -3.
  if (!std::isfinite(value)) return 0;
  if (value <= -32768.0f) return INT16_MIN;
  if (value >= 32767.0f) return INT16_MAX;
  return static_cast<int16_t>(value);
}

FontAtlas* FontAtlasCreate(int width, int height, unsigned char flags)
{
  if (!SizeUsable(width, height)) return nullptr;
  FontAtlas* atlas = static_cast<FontAtlas*>(std::calloc(1, sizeof(FontAtlas)));
  if (!atlas) return nullptr;
  atlas->flags = flags;
  atlas->scratch = static_cast<unsigned char*>(std::malloc(kFontAtlasScratchSize));
  // calloc leaves the unused font slots null.
  atlas->fonts = static_cast<FontAtlasFont**>(std::calloc(kInitialFonts, sizeof(FontAtlasFont*)));
  atlas->pixels = AllocPixels(width, height);
  if (!atlas->scratch || !atlas->fonts || !atlas->pixels || !SkylineInit(&atlas->packer, width, height)) {
    // The atlas was zeroed by calloc, so FontAtlasDelete sees no fonts and frees only what was
    // allocated.
    FontAtlasDelete(atlas);
    return nullptr;
  }
  atlas->cfonts = kInitialFonts;
  SetSize(atlas, width, height);
  ClearDirty(atlas);
  AddWhiteBlock(atlas);

  // A single text state exists from the start, with a 12-pixel size, font index 0, and left and
  // baseline alignment.
  atlas->nstates = 1;
  FontAtlasTextState& state = atlas->states[0];
  state.size = 12.0f;
  state.font = 0;
  state.blur = 0.0f;
  state.spacing = 0.0f;
  state.align = kVgAlignLeft | kVgAlignBaseline;
  return atlas;
}

void FontAtlasDelete(FontAtlas* atlas)
{
  if (!atlas) return;
  for (int i = 0; i < atlas->nfonts; i++) FreeFont(atlas->fonts[i]);
  SkylineFree(&atlas->packer);
  std::free(atlas->fonts);
  std::free(atlas->pixels);
  std::free(atlas->scratch);
  std::free(atlas);
}

int FontAtlasAddFont(FontAtlas* atlas, const char* name, const unsigned char* data, int dataSize,
                     int faceIndex, int ownsData)
{
  // The bytes are bounds-checked before stb_truetype reads them; -1 means they are unusable.
  const int offset = FontFaceOffset(data, dataSize, faceIndex);
  FontAtlasFont* font = nullptr;
  if (offset >= 0 && name && GrowFontArray(atlas))
    font = static_cast<FontAtlasFont*>(std::calloc(1, sizeof(FontAtlasFont)));
  if (font) font->glyphs = static_cast<FontAtlasGlyph*>(std::malloc(sizeof(FontAtlasGlyph) * kInitialGlyphs));
  if (!font || !font->glyphs) {
    // Owned data is freed on every failure path, so the caller never frees it after the call.
    if (ownsData) std::free(const_cast<unsigned char*>(data));
    std::free(font);
    return -1;
  }
  font->cglyphs = kInitialGlyphs;
  // calloc zeroed the name, and copying at most 63 bytes keeps its last byte as the terminator;
  // longer names are cut short.
  std::strncpy(font->name, name, sizeof(font->name) - 1);
  ForgetGlyphs(font);
  font->data = data;
  font->dataSize = dataSize;
  font->freeData = ownsData ? 1 : 0;
  // Rewinds the scratch so that the face opening gets the whole block.
  atlas->nscratch = 0;

  if (!OpenFace(atlas, font, offset)) {
    FreeFont(font);
    return -1;
  }
  // The font is stored and counted only once it has opened, so a failed add leaves nfonts and the
  // array unchanged.
  atlas->fonts[atlas->nfonts] = font;
  return atlas->nfonts++;
}

int FontAtlasFindFont(const FontAtlas* atlas, const char* name)
{
  if (!name) return -1;
  // A linear scan; with duplicate names the earlier registration wins.
  for (int i = 0; i < atlas->nfonts; i++)
    if (std::strcmp(atlas->fonts[i]->name, name) == 0) return i;
  return -1;
}

int FontAtlasFlush(FontAtlas* atlas, int* dirty)
{
  const int* d = atlas->dirtyRect;
  // An empty rectangle, such as the cleared (width, height, 0, 0), reports no change.
  if (d[0] >= d[2] || d[1] >= d[3]) return 0;
  if (dirty) std::memcpy(dirty, d, sizeof(atlas->dirtyRect));
  ClearDirty(atlas);
  return 1;
}

int FontAtlasResetAtlas(FontAtlas* atlas, int width, int height)
{
  // New pixels first: the packer must never describe a larger image than the one held.
  if (!SizeUsable(width, height)) return 0;
  unsigned char* pixels = AllocPixels(width, height);
  if (!pixels) return 0;

  // Any pending dirty area describes the old image, so it is discarded.
  FontAtlasFlush(atlas, nullptr);
  SkylineReset(&atlas->packer, width, height);
  std::free(atlas->pixels);
  atlas->pixels = pixels;
  SetSize(atlas, width, height);
  ClearDirty(atlas);
  // Cached glyph rectangles point into the old pixels; forgetting them makes each glyph rasterise
  // again on its next use.
  for (int i = 0; i < atlas->nfonts; i++) ForgetGlyphs(atlas->fonts[i]);
  AddWhiteBlock(atlas);
  return 1;
}

}  // namespace ikit::igfx
