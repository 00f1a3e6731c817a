#pragma once
// What the SVG drawing reads from a parsed image: paints turned into fill
// patterns and the winding of each outline. Pure functions, any thread.

#include "graphics/fill_pattern.h"

struct NSVGimage;
struct NSVGpaint;
struct NSVGpath;
struct NSVGshape;

namespace ikit::igfx {

struct SvgPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// An image needs a positive size to be fitted anywhere.
bool SvgImageHasArea(const NSVGimage* image);

// The parameter along c->d where the line through a and b crosses it; NaN when
// the two lines are parallel (which no range check accepts).
float LineCrossing(SvgPoint a, SvgPoint b, SvgPoint c, SvgPoint d);

// A flat colour keeps its RGB bytes with the shape's opacity as alpha; a
// gradient keeps its stops (opaque, at most 16), spread and transform; anything
// else is black at that opacity.
FillPattern SvgPaintToPattern(const NSVGpaint& paint, float opacity);

// True when the path starts inside an odd number of the shape's other outlines.
bool SvgPathIsHole(const NSVGshape& shape, const NSVGpath& path);

}  // namespace ikit::igfx
