// Text on the atlas: alignment, quads, iteration over UTF-8 strings, measuring.
#include <cmath>
#include <cstring>

#include "graphics/vector/font_atlas_internal.h"
#include "graphics/vector/utf8_decoder.h"

namespace ikit::igfx {

namespace {

// State 0's font when it is valid and holds data.
FontAtlasFont* CurrentFont(FontAtlas* atlas)
{
  // An index below zero or at or past nfonts gives null instead of reading outside fonts; a font
  // whose data is null also gives null, and every caller then draws or measures nothing.
  const FontAtlasTextState& state = atlas->states[0];
  if (state.font < 0 || state.font >= atlas->nfonts) return nullptr;
  FontAtlasFont* font = atlas->fonts[state.font];
  return font->data ? font : nullptr;
}

// Shift of a text's start for the horizontal alignment flags.
float AlignShift(int align, float advance)
{
  // Left wins when several horizontal flags are set, and no flag behaves like left. For an advance
  // of 40, right gives -40 and centre gives -20.
  if (align & kVgAlignLeft) return 0.0f;
  if (align & kVgAlignRight) return -advance;
  if (align & kVgAlignCenter) return -advance * 0.5f;
  return 0.0f;
}

}  // namespace

// Sizes travel as tenths of a pixel, so an isize of 160 is 16 px. The result is added to y so that
// the chosen line of the text lands on y. Top is checked before middle, baseline and bottom, and
// no vertical flag means the baseline. With an ascender of 0.8 and isize 160, top gives 0.8 * 16 =
// 12.8.
float FontAtlasVertAlign(const FontAtlasFont* font, int align, int16_t isize)
{
  const float size = static_cast<float>(isize) / 10.0f;
  if (align & kVgAlignTop) return font->ascender * size;
  if (align & kVgAlignMiddle) return (font->ascender + font->descender) / 2.0f * size;
  if (align & kVgAlignBaseline) return 0.0f;
  if (align & kVgAlignBottom) return font->descender * size;
  return 0.0f;
}

void FontAtlasGetQuad(const FontAtlas* atlas, FontAtlasFont* font, int prevGlyphIndex,
                      const FontAtlasGlyph* glyph, float scale, float spacing, float* x, float* y,
                      FontAtlasQuad* q)
{
  // Kerning applies only when the previous code point had a glyph, because -1 marks the string's
  // start or a missing glyph. The kern in font units times scale, plus spacing, is rounded to
  // whole pixels by adding 0.5 and truncating. For example, 1.3 becomes 1.
  if (prevGlyphIndex != -1) {
    const float kern = static_cast<float>(stbtt_GetGlyphKernAdvance(&font->font, prevGlyphIndex, glyph->index));
    *x += static_cast<float>(static_cast<int>(kern * scale + spacing + 0.5f));
  }

  // The texture rectangle leaves out the empty frame; floor keeps glyphs left
  // of or above the origin where they belong.
  const float xoff = static_cast<float>(glyph->xoff + 1);
  const float yoff = static_cast<float>(glyph->yoff + 1);
  const float x0 = static_cast<float>(glyph->x0 + 1);
  const float y0 = static_cast<float>(glyph->y0 + 1);
  const float x1 = static_cast<float>(glyph->x1 - 1);
  const float y1 = static_cast<float>(glyph->y1 - 1);
  // Floor snaps the quad to whole pixels, and its size equals the trimmed texture rectangle, so
  // texels map 1:1. With *x = 10.6 and glyph->xoff = -3, xoff is -2 and rx = floor(8.6) = 8.
  const float rx = std::floor(*x + xoff);
  const float ry = std::floor(*y + yoff);
  q->x0 = rx;
  q->y0 = ry;
  q->x1 = rx + x1 - x0;
  q->y1 = ry + y1 - y0;
  // Texture coordinates are the trimmed atlas pixel coordinates scaled by itw and ith.
  q->s0 = x0 * atlas->itw;
  q->t0 = y0 * atlas->ith;
  q->s1 = x1 * atlas->itw;
  q->t1 = y1 * atlas->ith;

  *x += static_cast<float>(static_cast<int>(static_cast<float>(glyph->xadv) / 10.0f + 0.5f));
}

// The box grows from the pen point outward, so a string with no glyphs gives a zero-size box at
// (x, aligned y). The returned advance is the pen's travel, including kerning and spacing, and it
// can differ from the box width.
float FontAtlasTextBounds(FontAtlas* atlas, float x, float y, const char* str, const char* end, float* bounds)
{
  FontAtlasFont* font = CurrentFont(atlas);
  // Without a usable font the result is 0 and bounds is left unwritten.
  if (!font) return 0.0f;
  const FontAtlasTextState& state = atlas->states[0];
  // The size is rounded to tenths and clamped into int16, which is the same key the glyph lookup
  // and the iterator use. Because scale comes from this rounded size, measuring matches drawing.
  const int16_t isize = FontAtlasClampToInt16(state.size * 10.0f);
  const int16_t iblur = FontAtlasClampToInt16(state.blur);
  const float scale = stbtt_ScaleForPixelHeight(&font->font, static_cast<float>(isize) / 10.0f);
  // A null end means str is NUL-terminated.
  if (!end) end = str + std::strlen(str);

  y += FontAtlasVertAlign(font, state.align, isize);
  float minx = x, maxx = x, miny = y, maxy = y;
  const float startx = x;
  uint32_t utf8state = kUtf8Accept, codepoint = 0;
  int prevGlyphIndex = -1;
  for (; str != end; ++str) {
    // Only a byte that completes a code point reaches the glyph lookup. The others just advance
    // str.
    if (Utf8Decode(&utf8state, &codepoint, static_cast<unsigned char>(*str)) != kUtf8Accept) continue;
    const FontAtlasGlyph* glyph =
        FontAtlasGetGlyph(atlas, font, codepoint, isize, iblur, kFontAtlasBitmapOptional);
    if (glyph) {
      FontAtlasQuad q;
      FontAtlasGetQuad(atlas, font, prevGlyphIndex, glyph, scale, state.spacing, &x, &y, &q);
      if (q.x0 < minx) minx = q.x0;
      if (q.x1 > maxx) maxx = q.x1;
      if (q.y0 < miny) miny = q.y0;
      if (q.y1 > maxy) maxy = q.y1;
    }
    // A missing glyph breaks the kerning chain, so the next glyph is not kerned against a stale
    // index.
    prevGlyphIndex = glyph ? glyph->index : -1;
  }

  const float advance = x - startx;
  // The horizontal shift needs the full advance, so it is applied after the loop, and only to
  // bounds. The vertical shift was already folded into y before the loop.
  const float shift = AlignShift(state.align, advance);
  if (bounds) {
    bounds[0] = minx + shift;
    bounds[1] = miny;
    bounds[2] = maxx + shift;
    bounds[3] = maxy;
  }
  return advance;
}

// miny and maxy stay untouched without a font. miny is the aligned baseline minus the ascender.
// With top alignment, size 16 and an ascender of 0.8, y + 12.8 - 12.8 gives miny = y.
void FontAtlasLineBounds(FontAtlas* atlas, float y, float* miny, float* maxy)
{
  const FontAtlasFont* font = CurrentFont(atlas);
  if (!font) return;
  const FontAtlasTextState& state = atlas->states[0];
  const int16_t isize = FontAtlasClampToInt16(state.size * 10.0f);
  const float size = static_cast<float>(isize) / 10.0f;
  y += FontAtlasVertAlign(font, state.align, isize);
  *miny = y - font->ascender * size;
  *maxy = *miny + font->lineh * size;
}

int FontAtlasTextIterInit(FontAtlas* atlas, FontAtlasTextIter* iter, float x, float y, const char* str,
                          const char* end, int bitmapOption)
{
  // Zeroing first means a failed init leaves next and end both null, so FontAtlasTextIterNext
  // returns 0 at once.
  std::memset(iter, 0, sizeof(*iter));
  FontAtlasFont* font = CurrentFont(atlas);
  if (!font) return 0;
  const FontAtlasTextState& state = atlas->states[0];
  iter->font = font;
  iter->isize = FontAtlasClampToInt16(state.size * 10.0f);
  iter->iblur = FontAtlasClampToInt16(state.blur);
  iter->scale = stbtt_ScaleForPixelHeight(&font->font, static_cast<float>(iter->isize) / 10.0f);
  if (!end) end = str + std::strlen(str);

  // Only right or centre alignment without left needs the whole string measured up front. Passing
  // null for bounds uses just the advance, so for an advance of 40 with centre alignment x moves
  // by -20.
  if (!(state.align & kVgAlignLeft) && (state.align & (kVgAlignRight | kVgAlignCenter)))
    x += AlignShift(state.align, FontAtlasTextBounds(atlas, x, y, str, end, nullptr));
  y += FontAtlasVertAlign(font, state.align, iter->isize);

  iter->x = iter->nextx = x;
  iter->y = iter->nexty = y;
  iter->spacing = state.spacing;
  iter->str = str;
  iter->next = str;
  iter->end = end;
  iter->codepoint = 0;
  iter->prevGlyphIndex = -1;
  iter->bitmapOption = bitmapOption;
  return 1;
}

// Returns 1 for each complete code point, even one without a glyph; in that case the quad is not
// written and the pen stays. x and y are the pen before the glyph and nextx and nexty the pen
// after it. The bytes from str to next are the ones consumed, including skipped incomplete bytes.
int FontAtlasTextIterNext(FontAtlas* atlas, FontAtlasTextIter* iter, FontAtlasQuad* quad)
{
  const char* str = iter->next;
  iter->str = iter->next;
  if (str == iter->end) return 0;

  for (; str != iter->end; str++) {
    if (Utf8Decode(&iter->utf8state, &iter->codepoint, static_cast<unsigned char>(*str)) != kUtf8Accept)
      continue;
    // The early return skips the loop's increment, so str is stepped past the code point's last
    // byte here, before next is stored.
    str++;
    iter->x = iter->nextx;
    iter->y = iter->nexty;
    const FontAtlasGlyph* glyph =
        FontAtlasGetGlyph(atlas, iter->font, iter->codepoint, iter->isize, iter->iblur, iter->bitmapOption);
    if (glyph)
      FontAtlasGetQuad(atlas, iter->font, iter->prevGlyphIndex, glyph, iter->scale, iter->spacing, &iter->nextx,
                       &iter->nexty, quad);
    iter->prevGlyphIndex = glyph ? glyph->index : -1;
    iter->next = str;
    return 1;
  }
  // No complete code point remains.
  iter->next = iter->end;
  return 0;
}

}  // namespace ikit::igfx
