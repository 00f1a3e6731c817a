#include "graphics/drawing/paint_conversion.h"

#include <cmath>
#include <iterator>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

namespace {

struct Factors {
  int source;
  int destination;
};

// Indexed by blend mode; the factors act on premultiplied colour.
constexpr Factors kModeFactors[] = {
    {kVgOne, kVgOneMinusSrcAlpha},          // source over
    {kVgDstAlpha, kVgZero},                 // source in
    {kVgOneMinusDstAlpha, kVgZero},         // source out
    {kVgDstAlpha, kVgOneMinusSrcAlpha},     // source atop
    {kVgOneMinusDstAlpha, kVgOne},          // destination over
    {kVgZero, kVgSrcAlpha},                 // destination in
    {kVgZero, kVgOneMinusSrcAlpha},         // destination out
    {kVgOneMinusDstAlpha, kVgSrcAlpha},     // destination atop
    // Adding premultiplied colours is (one, one): source-alpha and
    // destination-alpha factors would weigh each colour by its alpha twice.
    {kVgOne, kVgOne},                       // add
    {kVgOneMinusDstAlpha, kVgOneMinusSrcAlpha},  // xor
};

bool Finite(const VgPaint& paint)
{
  const float values[] = {paint.xform[0], paint.xform[1], paint.xform[2], paint.xform[3], paint.xform[4],
                          paint.xform[5], paint.extent[0], paint.extent[1], paint.radius,  paint.feather};
  for (float value : values)
    if (!std::isfinite(value)) return false;
  return true;
}

}  // namespace

VgColor RendererColour(const IColour& colour, const BlendSpec* blend)
{
  const float weight = blend ? blend->weight : 1.0f;
  return {colour.R / 255.0f, colour.G / 255.0f, colour.B / 255.0f, colour.A * weight / 255.0f};
}

bool CompositeFactors(const BlendSpec* blend, int& source, int& destination)
{
  const int mode = blend ? blend->mode : kBlendSrcOver;
  if (mode < 0 || mode >= static_cast<int>(std::size(kModeFactors))) return false;
  source = kModeFactors[mode].source;
  destination = kModeFactors[mode].destination;
  return true;
}

bool PatternToPaint(const FillPattern& pattern, const BlendSpec* blend, VgPaint& paint)
{
  if (pattern.stopCount <= 0) return false;
  const VgColor inner = RendererColour(pattern.stops[0].colour, blend);
  const VgColor outer = RendererColour(pattern.stops[pattern.stopCount - 1].colour, blend);

  // The gradient's ends are pattern-space points mapped back into drawing space.
  const TransformMatrix& m = pattern.transform;
  const double det = m.yy * m.xx - m.xy * m.yx;
  if (det != 0.0 && std::isfinite(det)) {
    // Of the inverse: its first element (a radial's outer radius) and its second
    // column, which takes the point (0, 1) away from p0 = (x0, y0).
    const double ixx = m.yy / det, ixy = -m.xy / det, iyy = m.xx / det;
    const double x0 = (m.xy * m.ty - m.yy * m.tx) / det;
    const double y0 = (m.yx * m.tx - m.xx * m.ty) / det;
    if (pattern.kind == kPatternRadial) {
      const double outerRadius = ixx;
      paint = VgRadialGradient(static_cast<float>(x0), static_cast<float>(y0),
                               static_cast<float>(pattern.stops[0].offset * outerRadius),
                               static_cast<float>(outerRadius), inner, outer);
    } else {
      paint = VgLinearGradient(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x0 + ixy),
                               static_cast<float>(y0 + iyy), inner, outer);
    }
    if (Finite(paint)) return true;
  }
  paint = VgSolidPaint(outer);
  return true;
}

}  // namespace ikit::igfx
