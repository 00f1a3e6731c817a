// Glyph cache of the atlas: lookup by code point, pixel size and blur, packing,
// rasterising and blurring.
#include <cmath>
#include <cstdlib>

#include "graphics/vector/font_atlas_internal.h"

namespace ikit::igfx {

namespace {

constexpr int kMaxBlur = 20;
// stb_truetype keeps rows up to this width on its stack; wider ones take a
// scanline buffer from the scratch.
constexpr int kStackScanline = 64;

uint32_t HashCodepoint(uint32_t a)
{
  a += ~(a << 15);
  a ^= (a >> 10);
  a += (a << 3);
  a ^= (a >> 6);
  a += ~(a << 11);
  a ^= (a >> 16);
  return a;
}

int16_t ClampIntToInt16(int value)
{
  return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN : value > INT16_MAX ? INT16_MAX : value);
}

// One pass there and back along n pixels step apart.
void SmoothLine(unsigned char* p, int n, int step, int alpha)
{
  int z = 0;
  for (int i = 1; i < n; i++) {
    z += (alpha * ((static_cast<int>(p[i * step]) << 7) - z)) >> 16;
    p[i * step] = static_cast<unsigned char>(z >> 7);
  }
  p[(n - 1) * step] = 0;
  z = 0;
  for (int i = n - 2; i >= 0; i--) {
    z += (alpha * ((static_cast<int>(p[i * step]) << 7) - z)) >> 16;
    p[i * step] = static_cast<unsigned char>(z >> 7);
  }
  p[0] = 0;
}

void BlurGlyph(unsigned char* dst, int w, int h, int stride, int blur)
{
  const float sigma = static_cast<float>(blur) * 0.57735f;
  const int alpha = static_cast<int>((1.0f - std::exp(-2.3f / (sigma + 1.0f))) * 65536.0f);
  FontAtlasBlurCols(dst, w, h, stride, alpha);
  FontAtlasBlurRows(dst, w, h, stride, alpha);
  FontAtlasBlurCols(dst, w, h, stride, alpha);
  FontAtlasBlurRows(dst, w, h, stride, alpha);
}

size_t ScratchRounded(size_t size)
{
  return (size + 0xf) & ~static_cast<size_t>(0xf);
}

void RasterizeGlyph(FontAtlas* atlas, FontAtlasFont* font, int glyphIndex, float scale, unsigned char* dst,
                    int w, int h)
{
  if (w <= 0 || h <= 0) return;
  stbtt_vertex* vertices = nullptr;
  const int count = stbtt_GetGlyphShape(&font->font, glyphIndex, &vertices);
  if (count <= 0 || !vertices) return;
  int ix0 = 0, iy0 = 0;
  stbtt_GetGlyphBitmapBox(&font->font, glyphIndex, scale, scale, &ix0, &iy0, nullptr, nullptr);
  const float flatness = 0.35f;

  // stb_truetype writes a wide row's scanline buffer without checking that it
  // got one. A run over no rows takes exactly the blocks that come before it;
  // when the buffer would not fit after them the glyph stays blank.
  if (w > kStackScanline) {
    const int shapeMark = atlas->nscratch;
    stbtt__bitmap probe = {1, 0, atlas->width, dst};
    stbtt_Rasterize(&probe, flatness, vertices, count, scale, scale, 0.0f, 0.0f, ix0, iy0, 1, atlas);
    const size_t scanline = ScratchRounded((static_cast<size_t>(w) * 2 + 1) * sizeof(float));
    const bool fits = static_cast<size_t>(atlas->nscratch) + scanline <= kFontAtlasScratchSize;
    atlas->nscratch = shapeMark;
    if (!fits) return;
  }
  stbtt__bitmap bitmap = {w, h, atlas->width, dst};
  stbtt_Rasterize(&bitmap, flatness, vertices, count, scale, scale, 0.0f, 0.0f, ix0, iy0, 1, atlas);
}

// Every glyph rectangle keeps an empty one-pixel frame, so filtering at its
// edges never reads a neighbour.
void ClearFrame(unsigned char* dst, int w, int h, int stride)
{
  for (int y = 0; y < h; y++) {
    dst[y * stride] = 0;
    dst[w - 1 + y * stride] = 0;
  }
  for (int x = 0; x < w; x++) {
    dst[x] = 0;
    dst[x + (h - 1) * stride] = 0;
  }
}

bool MakeRoomForGlyph(FontAtlasFont* font)
{
  if (font->nglyphs + 1 <= font->cglyphs) return true;
  const int capacity = font->cglyphs == 0 ? 8 : font->cglyphs * 2;
  void* grown = std::realloc(font->glyphs, sizeof(FontAtlasGlyph) * capacity);
  if (!grown) return false;
  font->glyphs = static_cast<FontAtlasGlyph*>(grown);
  font->cglyphs = capacity;
  return true;
}

}  // namespace

void FontAtlasBlurRows(unsigned char* dst, int w, int h, int stride, int alpha)
{
  for (int y = 0; y < h; y++) SmoothLine(dst + y * stride, w, 1, alpha);
}

void FontAtlasBlurCols(unsigned char* dst, int w, int h, int stride, int alpha)
{
  for (int x = 0; x < w; x++) SmoothLine(dst + x, h, stride, alpha);
}

FontAtlasGlyph* FontAtlasGetGlyph(FontAtlas* atlas, FontAtlasFont* font, uint32_t codepoint, int16_t isize,
                                  int16_t iblur, int bitmapOption)
{
  if (isize < 2) return nullptr;
  const int16_t blur = iblur < 0 ? 0 : iblur > kMaxBlur ? kMaxBlur : iblur;
  const int pad = blur + 2;
  const bool required = bitmapOption == kFontAtlasBitmapRequired;
  atlas->nscratch = 0;

  const uint32_t bucket = HashCodepoint(codepoint) & (kFontAtlasHashSize - 1);
  FontAtlasGlyph* glyph = nullptr;
  for (int i = font->lut[bucket]; i != -1; i = font->glyphs[i].next) {
    FontAtlasGlyph* g = &font->glyphs[i];
    if (g->codepoint == codepoint && g->size == isize && g->blur == blur) {
      if (!required || (g->x0 >= 0 && g->y0 >= 0)) return g;
      glyph = g;
      break;
    }
  }

  const int glyphIndex = stbtt_FindGlyphIndex(&font->font, static_cast<int>(codepoint));
  const float scale = stbtt_ScaleForPixelHeight(&font->font, static_cast<float>(isize) / 10.0f);
  int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphHMetrics(&font->font, glyphIndex, &advance, &lsb);
  stbtt_GetGlyphBitmapBox(&font->font, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
  const int gw = x1 - x0 + pad * 2;
  const int gh = y1 - y0 + pad * 2;

  // Room in the array before room in the atlas, so a failed growth wastes no pixels.
  if (!glyph && !MakeRoomForGlyph(font)) return nullptr;
  int gx = -1, gy = -1;
  if (required && !SkylineAddRect(&atlas->packer, gw, gh, &gx, &gy)) return nullptr;

  if (!glyph) {
    glyph = &font->glyphs[font->nglyphs];
    *glyph = {};
    glyph->codepoint = codepoint;
    glyph->size = isize;
    glyph->blur = blur;
    glyph->next = font->lut[bucket];
    font->lut[bucket] = font->nglyphs++;
  }
  glyph->index = glyphIndex;
  glyph->x0 = ClampIntToInt16(gx);
  glyph->y0 = ClampIntToInt16(gy);
  glyph->x1 = ClampIntToInt16(gx + gw);
  glyph->y1 = ClampIntToInt16(gy + gh);
  glyph->xadv = FontAtlasClampToInt16(scale * static_cast<float>(advance) * 10.0f);
  glyph->xoff = ClampIntToInt16(x0 - pad);
  glyph->yoff = ClampIntToInt16(y0 - pad);
  if (!required) return glyph;

  unsigned char* rect = &atlas->pixels[gx + gy * atlas->width];
  RasterizeGlyph(atlas, font, glyphIndex, scale, rect + pad + pad * atlas->width, gw - pad * 2, gh - pad * 2);
  ClearFrame(rect, gw, gh, atlas->width);
  if (blur > 0) {
    atlas->nscratch = 0;
    BlurGlyph(rect, gw, gh, atlas->width, blur);
  }
  FontAtlasMarkDirty(atlas, glyph->x0, glyph->y0, glyph->x1, glyph->y1);
  return glyph;
}

}  // namespace ikit::igfx
