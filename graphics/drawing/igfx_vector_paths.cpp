// Path commands, fills and strokes with their paints and compositing, the
// transform, the clip, bitmap regions and the box shadow, on the renderer.
#include <algorithm>
#include <iterator>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/drawing/paint_conversion.h"
#include "graphics/offscreen_layer.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

namespace {

// Feeds ArcRadians: 0 degrees gives (0 - 90) / 180 * pi = -pi/2, 90 gives 0 and 180 gives pi/2.
constexpr float kPi = 3.1415927f;
// Degrees clockwise from 12 o'clock to the renderer's radians from 3 o'clock.
float ArcRadians(float degrees) { return (degrees - 90.0f) / 180.0f * kPi; }

}  // namespace

// A null blend gives source over; a mode outside the factor table leaves the renderer's current
// factors untouched.
void IGfxVector::SetComposite(const BlendSpec* blend)
{
  int source = 0, destination = 0;
  if (CompositeFactors(blend, source, destination)) VgCompositeBlendFunc(ctx_, source, destination);
}

// Source over for premultiplied colour. Each draw below calls this after its own SetComposite so
// that one call's blend does not carry over into the next.
void IGfxVector::ResetComposite() { VgCompositeBlendFunc(ctx_, kVgOne, kVgOneMinusSrcAlpha); }

// Sets the stroke or fill paint. False means there is nothing to draw: callers then skip the fill
// or stroke but still clear the path when asked to.
bool IGfxVector::SetPatternPaint(const FillPattern& pattern, const BlendSpec* blend, bool stroke)
{
  // With no stops there is no colour to draw with.
  if (pattern.stopCount <= 0) return false;
  // Only the first stop matters here, and the blend's weight scales its alpha.
  if (pattern.kind == kPatternSolid) {
    // Solid patterns skip the gradient conversion.
    const VgColor colour = RendererColour(pattern.stops[0].colour, blend);
    if (stroke)
      VgStrokeColor(ctx_, colour);
    else
      VgFillColor(ctx_, colour);
    return true;
  }
  VgPaint paint;
  // PatternToPaint returns false only for a pattern without stops, which was already refused
  // above. A transform that cannot be inverted still gives a solid paint of the last stop.
  if (!PatternToPaint(pattern, blend, paint)) return false;
  if (stroke)
    VgStrokePaint(ctx_, paint);
  else
    VgFillPaint(ctx_, paint);
  return true;
}

// Each path command is dropped while CanDraw is false, so building a path outside a frame, or on a
// layer without a framebuffer, does nothing.
void IGfxVector::PathClear()
{
  if (CanDraw()) VgBeginPath(ctx_);
}

void IGfxVector::PathClose()
{
  if (CanDraw()) VgClosePath(ctx_);
}

// A direction of 0 draws clockwise; any other value draws counter-clockwise.
void IGfxVector::PathArc(float cx, float cy, float r, float startAngle, float endAngle, int direction)
{
  if (!CanDraw()) return;
  VgArc(ctx_, cx, cy, r, ArcRadians(startAngle), ArcRadians(endAngle),
        direction == 0 ? kVgClockwise : kVgCounterClockwise);
}

void IGfxVector::MoveTo(float x, float y)
{
  if (CanDraw()) VgMoveTo(ctx_, x, y);
}

void IGfxVector::LineTo(float x, float y)
{
  if (CanDraw()) VgLineTo(ctx_, x, y);
}

void IGfxVector::PathSetWinding(bool isHole)
{
  if (CanDraw()) VgPathWinding(ctx_, isHole ? kVgHole : kVgSolid);
}

void IGfxVector::PathCubicBezierTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
  if (CanDraw()) VgBezierTo(ctx_, c1x, c1y, c2x, c2y, x, y);
}

// Turns the quadratic into a cubic: each control point lies two thirds of the way from an end
// toward (cx, cy). For example, start (0,0), control (3,3) and end (6,0) give controls (2,2) and
// (4,2).
void IGfxVector::PathQuadraticBezierTo(float cx, float cy, float x, float y)
{
  if (!CanDraw()) return;
  constexpr float kTwoThirds = 0.6666667f;
  // The start is the renderer's last command point, so a MoveTo or another segment must come
  // first.
  const float x0 = ctx_->commandX, y0 = ctx_->commandY;
  VgBezierTo(ctx_, x0 + kTwoThirds * (cx - x0), y0 + kTwoThirds * (cy - y0), x + kTwoThirds * (cx - x),
             y + kTwoThirds * (cy - y), x, y);
}

void IGfxVector::PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend)
{
  if (!CanDraw()) return;
  // Any other fill rule keeps whatever winding is already set, for example by PathSetWinding.
  if (options.fillRule == kFillRuleSolid)
    VgPathWinding(ctx_, kVgSolid);
  else if (options.fillRule == kFillRuleHole)
    VgPathWinding(ctx_, kVgHole);
  if (SetPatternPaint(pattern, blend, false)) {
    SetComposite(blend);
    VgFill(ctx_);
    ResetComposite();
  }
  // preserve keeps the path so the same shape can be stroked next. Otherwise a new path starts,
  // even when nothing was filled.
  if (!options.preserve) VgBeginPath(ctx_);
}

void IGfxVector::PathStroke(const FillPattern& pattern, float thickness, const StrokeOptions& options,
                            const BlendSpec* blend)
{
  if (!CanDraw()) return;
  // A cap outside the known range keeps the previous cap. Joins are mapped through kJoins, indexed
  // by the join value itself.
  if (options.cap >= kCapButt && options.cap <= kCapSquare) VgLineCap(ctx_, options.cap);
  static constexpr int kJoins[] = {kVgMiter, kVgRound, kVgBevel};
  if (options.join >= kJoinMiter && options.join <= kJoinBevel) VgLineJoin(ctx_, kJoins[options.join]);
  // The miter limit and the width are passed on without checks.
  VgMiterLimit(ctx_, options.miterLimit);
  VgStrokeWidth(ctx_, thickness);
  if (SetPatternPaint(pattern, blend, true)) {
    // Sets solid winding before the stroke, whatever an earlier winding call set.
    VgPathWinding(ctx_, kVgSolid);
    SetComposite(blend);
    VgStroke(ctx_);
    ResetComposite();
  }
  if (!options.preserve) VgBeginPath(ctx_);
}

// Rebuilds the whole transform each time, in this order: the region offset (main framebuffer
// only), the draw scale, the top layer's origin (layers only), then m. matrix_ keeps m so that
// FitRegionTo can apply it again after it moves the region.
void IGfxVector::SetTransformMatrix(const TransformMatrix& m)
{
  if (!CanDraw()) return;
  matrix_ = m;
  VgResetTransform(ctx_);
  if (layerStack_.empty()) {
    // The main framebuffer's region starts at its own origin.
    VgTransform(ctx_, 1.0f, 0.0f, 0.0f, 1.0f, -region_.x / screenScale_, -region_.y / screenScale_);
  }
  VgTransform(ctx_, drawScale_, 0.0f, 0.0f, drawScale_, 0.0f, 0.0f);
  if (!layerStack_.empty()) {
    // A layer's framebuffer starts at its bounds, so their top-left corner becomes the origin.
    const IRect& origin = layerStack_.back()->bounds;
    VgTransform(ctx_, 1.0f, 0.0f, 0.0f, 1.0f, -origin.left, -origin.top);
  }
  VgTransform(ctx_, static_cast<float>(m.xx), static_cast<float>(m.yx), static_cast<float>(m.xy),
              static_cast<float>(m.yy), static_cast<float>(m.tx), static_cast<float>(m.ty));
}

void IGfxVector::SetClipRegion(const IRect& clip)
{
  if (!CanDraw()) return;
  // FitRegionTo may end and restart the renderer frame, so the scissor is set after it.
  if (frameInProgress_ && layerStack_.empty()) FitRegionTo(clip);
  VgScissor(ctx_, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
}

void IGfxVector::DrawBitmapRegion(const BitmapHandle& handle, const IRect& dest, int srcX, int srcY,
                                  const BlendSpec* blend)
{
  const APIBitmap* bitmap = handle.bitmap;
  // Image 0 is no texture, and a size or scale of 0 would divide by 0 in the shader.
  if (!CanDraw() || !bitmap || bitmap->ImageId() == 0 || bitmap->Width() <= 0 || bitmap->Height() <= 0) return;
  const double pixelsPerUnit = static_cast<double>(bitmap->Scale()) * bitmap->DrawScale();
  // The negated comparison refuses NaN as well as 0 and negative values.
  if (!(pixelsPerUnit > 0.0) || handle.width <= 0 || handle.height <= 0) return;
  const float k = static_cast<float>(1.0 / pixelsPerUnit);
  const float alpha = blend ? blend->weight : 1.0f;

  // Any path the caller was building is discarded here.
  VgBeginPath(ctx_);
  VgRect(ctx_, dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
  VgPaint paint = {};
  // The image's origin sits at (dest.left - srcX, dest.top - srcY), with k units per image pixel.
  // For example, at scale 1 a dest left of 10 with srcX 4 puts image column 4 at x 10, and the
  // rect drawn above crops the rest.
  const float xform[6] = {k, 0.0f, 0.0f, k, dest.left - srcX, dest.top - srcY};
  std::copy(std::begin(xform), std::end(xform), paint.xform);
  paint.extent[0] = handle.width * bitmap->Scale();
  paint.extent[1] = handle.height * bitmap->Scale();
  // White colours leave the texture as it is, apart from the blend's weight applied to alpha.
  paint.innerColor = paint.outerColor = {1.0f, 1.0f, 1.0f, alpha};
  paint.image = bitmap->ImageId();
  VgFillPaint(ctx_, paint);
  SetComposite(blend);
  VgFill(ctx_);
  ResetComposite();
  // Clears the path afterwards so this rect never joins the caller's next path.
  VgBeginPath(ctx_);
}

void IGfxVector::DrawBoxShadow(const IRect& inner, const IRect& outer, float drop, float radius, float blur,
                               const BlendSpec* blend)
{
  if (!CanDraw()) return;
  const float weight = blend ? blend->weight : 1.0f;
  VgBeginPath(ctx_);
  VgRect(ctx_, outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top);
  // The gradient runs around inner, shifted by drop on both axes: black at 128/255 alpha times the
  // weight inside, fading to transparent over blur, with corners of the given radius. It fills all
  // of outer.
  VgFillPaint(ctx_, VgBoxGradient(inner.left + drop, inner.top + drop, inner.right - inner.left,
                                  inner.bottom - inner.top, radius, blur, {0.0f, 0.0f, 0.0f, 128.0f / 255.0f * weight},
                                  {0.0f, 0.0f, 0.0f, 0.0f}));
  // The blend's mode is not used: a shadow is always drawn over.
  ResetComposite();
  VgFill(ctx_);
  // Clears the path so the shadow rect is not part of the next shape.
  VgBeginPath(ctx_);
}

}  // namespace ikit::igfx
