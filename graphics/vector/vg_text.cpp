// Drawing and measuring text through the context's glyph atlas.
#include "graphics/vector/vg_text.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/vector/font_atlas.h"
#include "graphics/vector/vg_tessellate.h"
#include "graphics/vector/vg_text_scale.h"

namespace ikit::igfx {
namespace {

// Atlas pixel size x 10, as the atlas keys its glyphs.
int16_t AtlasSize(const FontAtlas* atlas)
{
  return FontAtlasClampToInt16(atlas->states[0].size * 10.0f);
}

void TransformPoint(const float* t, float x, float y, float* outX, float* outY)
{
  *outX = x * t[0] + y * t[2] + t[4];
  *outY = x * t[1] + y * t[3] + t[5];
}

// Two triangles of a glyph quad, corners back in frame units.
void WriteQuad(VgVertex* v, const FontAtlasQuad& q, const float* xform, float invscale)
{
  float c[8];
  TransformPoint(xform, q.x0 * invscale, q.y0 * invscale, &c[0], &c[1]);
  TransformPoint(xform, q.x1 * invscale, q.y0 * invscale, &c[2], &c[3]);
  TransformPoint(xform, q.x1 * invscale, q.y1 * invscale, &c[4], &c[5]);
  TransformPoint(xform, q.x0 * invscale, q.y1 * invscale, &c[6], &c[7]);
  v[0] = {c[0], c[1], q.s0, q.t0};
  v[1] = {c[4], c[5], q.s1, q.t1};
  v[2] = {c[2], c[3], q.s1, q.t0};
  v[3] = {c[0], c[1], q.s0, q.t0};
  v[4] = {c[6], c[7], q.s0, q.t1};
  v[5] = {c[4], c[5], q.s1, q.t1};
}

// A pen off every finite atlas position would only give NaN advances.
bool PenUsable(float x, float y, const VgTextScale& s)
{
  return std::isfinite(x * s.scale) && std::isfinite(y * s.scale);
}

}  // namespace

float VgFontScale(const VgState* state)
{
  const float* t = state->xform;
  const float mean = (std::sqrt(t[0] * t[0] + t[2] * t[2]) + std::sqrt(t[1] * t[1] + t[3] * t[3])) * 0.5f;
  // Clamped before the conversion: a huge or NaN transform would overflow it.
  const float quantised = static_cast<float>(VgClampToInt(mean / 0.01f + 0.5f, 0, 400)) * 0.01f;
  return quantised < 4.0f ? quantised : 4.0f;
}

bool VgBeginText(VgContext* ctx, VgTextScale* out)
{
  const VgState* state = VgCurrentState(ctx);
  if (state->fontId == -1) return false;
  const float scale = VgFontScale(state) * ctx->devicePxRatio;
  // A vanishing transform would divide by zero on the way back.
  if (!(scale > 0.0f)) return false;
  out->scale = scale;
  out->invscale = 1.0f / scale;
  FontAtlasTextState& text = ctx->fontAtlas->states[0];
  text.size = state->fontSize * scale;
  text.spacing = state->letterSpacing * scale;
  text.blur = state->fontBlur * scale;
  text.align = state->textAlign;
  text.font = state->fontId;
  return true;
}

const FontAtlasFont* VgUsableFont(const VgContext* ctx)
{
  const int font = ctx->states[ctx->nstates - 1].fontId;
  const FontAtlas* atlas = ctx->fontAtlas;
  if (font < 0 || font >= atlas->nfonts || !atlas->fonts[font]->data) return nullptr;
  return atlas->fonts[font];
}

int VgCreateFontMem(VgContext* ctx, const char* name, const unsigned char* data, int size,
                    int faceIndex, int ownsData)
{
  return FontAtlasAddFont(ctx->fontAtlas, name, data, size, faceIndex, ownsData);
}

int VgFindFont(VgContext* ctx, const char* name)
{
  return name ? FontAtlasFindFont(ctx->fontAtlas, name) : -1;
}

void VgRenderText(VgContext* ctx, const VgVertex* verts, int nverts)
{
  if (nverts <= 0) return;
  const VgState* state = VgCurrentState(ctx);
  VgPaint paint = state->fill;
  paint.image = ctx->fontImages[ctx->fontImageIdx];
  paint.innerColor.a *= state->alpha;
  paint.outerColor.a *= state->alpha;
  ctx->backend.triangles(ctx->backend.userPtr, &paint, state->compositeOperation, &state->scissor,
                         verts, nverts, ctx->fringeWidth);
}

float VgText(VgContext* ctx, float x, float y, const char* string, const char* end)
{
  if (!string || (end && end < string)) return x;
  if (!end) end = string + std::strlen(string);
  VgTextScale s;
  if (!VgBeginText(ctx, &s) || !PenUsable(x, y, s)) return x;
  FontAtlas* atlas = ctx->fontAtlas;

  const auto bytes = static_cast<int>(end - string);
  const int cverts = (bytes > 2 ? bytes : 2) * 6;
  VgVertex* verts = VgAllocTempVerts(ctx, cverts);
  if (!verts) return x;

  FontAtlasTextIter iter;
  if (!FontAtlasTextIterInit(atlas, &iter, x * s.scale, y * s.scale, string, end,
                             kFontAtlasBitmapRequired))
    return x;
  // Glyphs below 0.2 px are skipped by the atlas: that is no reason to grow it.
  const bool mayGrow = AtlasSize(atlas) >= 2;
  const float* xform = VgCurrentState(ctx)->xform;
  FontAtlasTextIter before = iter;
  FontAtlasQuad q;
  int nverts = 0;
  while (FontAtlasTextIterNext(atlas, &iter, &q)) {
    if (iter.prevGlyphIndex == -1) {
      if (!mayGrow) {
        before = iter;
        continue;
      }
      // The atlas is full: what is gathered goes out with the current image,
      // the rest continues in a larger one.
      VgRenderText(ctx, verts, nverts);
      nverts = 0;
      if (!VgAllocTextAtlas(ctx)) break;
      iter = before;
      if (!FontAtlasTextIterNext(atlas, &iter, &q) || iter.prevGlyphIndex == -1) break;
    }
    before = iter;
    if (nverts + 6 <= cverts) {
      WriteQuad(&verts[nverts], q, xform, s.invscale);
      nverts += 6;
    }
  }
  VgFlushTextTexture(ctx);
  VgRenderText(ctx, verts, nverts);
  return iter.nextx * s.invscale;
}

float VgTextBounds(VgContext* ctx, float x, float y, const char* string, const char* end,
                   float* bounds)
{
  VgTextScale s;
  if (!string || (end && end < string) || !VgBeginText(ctx, &s) || !VgUsableFont(ctx) ||
      !PenUsable(x, y, s)) {
    // Callers read the bounds whatever happens: an empty box at the pen.
    if (bounds) {
      bounds[0] = bounds[2] = x;
      bounds[1] = bounds[3] = y;
    }
    return 0.0f;
  }
  FontAtlas* atlas = ctx->fontAtlas;
  const float advance = FontAtlasTextBounds(atlas, x * s.scale, y * s.scale, string, end, bounds);
  if (bounds) {
    FontAtlasLineBounds(atlas, y * s.scale, &bounds[1], &bounds[3]);
    for (int i = 0; i < 4; ++i) bounds[i] *= s.invscale;
  }
  return advance * s.invscale;
}

void VgTextMetrics(VgContext* ctx, float* lineHeight)
{
  VgTextScale s;
  if (!VgBeginText(ctx, &s)) return;
  const FontAtlasFont* font = VgUsableFont(ctx);
  if (!font || !lineHeight) return;
  *lineHeight = font->lineh * AtlasSize(ctx->fontAtlas) / 10.0f * s.invscale;
}

}  // namespace ikit::igfx
