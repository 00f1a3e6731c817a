// Text on the renderer: layout of one line in a rect, measuring, drawing, and
// wrapped text in a box.
#include <cstring>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/drawing/paint_conversion.h"
#include "graphics/vector/vg_text.h"

namespace ikit::igfx {

namespace {

// The anchor of the style's alignment in rect and the renderer's alignment
// flags; an alignment outside the known ones gives the coordinate 0 and no flag.
int TextAnchor(const ITextStyle& style, const IRect& rect, float& x, float& y)
{
  int flags = 0;
  x = 0.0f;
  switch (style.horizontalAlign) {
  case kAlignLeft: x = rect.left, flags |= kVgAlignLeft; break;
  case kAlignCentre: x = (rect.left + rect.right) / 2.0f, flags |= kVgAlignCenter; break;
  case kAlignRight: x = rect.right, flags |= kVgAlignRight; break;
  default: break;
  }
  y = 0.0f;
  switch (style.verticalAlign) {
  case kVAlignTop: y = rect.top, flags |= kVgAlignTop; break;
  case kVAlignMiddle: y = (rect.top + rect.bottom) / 2.0f, flags |= kVgAlignMiddle; break;
  case kVAlignBottom: y = rect.bottom, flags |= kVgAlignBottom; break;
  default: break;
  }
  return flags;
}

// How far up a text box's block of rows is lifted, per row beyond the first.
float VerticalFactor(const ITextStyle& style)
{
  switch (style.verticalAlign) {
  case kVAlignMiddle: return 0.5f;
  case kVAlignBottom: return 1.0f;
  default: return 0.0f;
  }
}

// Rows of up to the width, in batches of a few, without allocating; calls
// row(start, end) for each and returns how many there were.
template <class RowFunction>
int ForEachRow(VgContext* ctx, const char* text, float width, RowFunction row)
{
  constexpr int kBatch = 3;
  VgTextRow rows[kBatch];
  const char* end = text + std::strlen(text);
  int count = 0;
  for (const char* start = text;;) {
    const int n = VgTextBreakLines(ctx, start, end, width, rows, kBatch);
    if (n <= 0 || rows[n - 1].next <= start) break;
    for (int i = 0; i < n; ++i) row(rows[i].start, rows[i].end);
    count += n;
    start = rows[n - 1].next;
  }
  return count;
}

}  // namespace

void IGfxVector::PrepareTextLayout(const ITextStyle& style, const char* text, IRect& rect, float& x, float& y)
{
  const int flags = TextAnchor(style, rect, x, y);
  // Without a font the renderer has no bounds: an empty rect at the anchor.
  rect = IRect(x, y, x, y);
  if (!ctx_) return;
  VgFontSize(ctx_, style.size);
  VgFontBlur(ctx_, 0.0f);
  VgFontFaceId(ctx_, VgFindFont(ctx_, style.fontName));
  VgTextAlign(ctx_, flags);
  float bounds[4];
  if (text && VgCurrentState(ctx_)->fontId >= 0) {
    VgTextBounds(ctx_, x, y, text, nullptr, bounds);
    rect = IRect(bounds[0], bounds[1], bounds[2], bounds[3]);
  }
}

float IGfxVector::RenderMeasureText(const ITextStyle& style, const char* text, IRect& bounds)
{
  const IRect given = bounds;
  float x = 0.0f, y = 0.0f;
  PrepareTextLayout(style, text, bounds, x, y);
  ApplyRotatedTextOffset(style, given, bounds);
  return bounds.right - bounds.left;
}

void IGfxVector::RenderDrawText(const ITextStyle& style, const char* text, const IRect& bounds,
                                const BlendSpec* blend)
{
  if (!CanDraw() || !text) return;
  IRect measured = bounds;
  float x = 0.0f, y = 0.0f;
  PrepareTextLayout(style, text, measured, x, y);
  SaveTransform();
  if (style.angle != 0.0f) {
    double dx = 0.0, dy = 0.0;
    GetRotatedTextOffset(style, bounds, measured, dx, dy);
    PathTransformTranslate(static_cast<float>(dx), static_cast<float>(dy));
    PathTransformRotate(style.angle);
  }
  VgFillColor(ctx_, RendererColour(style.textColour, blend));
  SetComposite(blend);
  VgText(ctx_, x, y, text, nullptr);
  ResetComposite();
  RestoreTransform();
}

void IGfxVector::DrawTextBox(const ITextStyle& style, const char* text, const IRect& bounds,
                             const BlendSpec* blend)
{
  if (!CanDraw() || !text) return;
  VgSave(ctx_);
  VgFontSize(ctx_, style.size);
  VgFontFaceId(ctx_, VgFindFont(ctx_, style.fontName));
  float x = 0.0f, y = 0.0f;
  VgTextAlign(ctx_, TextAnchor(style, bounds, x, y));
  float lineHeight = 0.0f;
  VgTextMetrics(ctx_, &lineHeight);
  VgFillColor(ctx_, RendererColour(style.textColour, blend));

  const float width = bounds.right - bounds.left;
  const int rows = ForEachRow(ctx_, text, width, [](const char*, const char*) {});
  // Each row keeps the vertical alignment flag, which already places one row
  // at the anchor; the block is lifted only by the rows after the first.
  float rowY = y - (rows - 1) * lineHeight * VerticalFactor(style);
  ForEachRow(ctx_, text, width, [&](const char* start, const char* end) {
    VgText(ctx_, x, rowY, start, end);
    rowY += lineHeight;
  });
  VgRestore(ctx_);
}

}  // namespace ikit::igfx
