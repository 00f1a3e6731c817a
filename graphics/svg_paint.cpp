/*
 * Converts parsed SVG paints into fill patterns and decides which outlines of a shape are holes by
 * an even-odd ray test. RayCrosses applies LineCrossing both ways to accept only crossings on the
 * segment and ahead of the ray's start.
 */
#include "graphics/svg_paint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nanosvg.h>

namespace ikit::igfx {

namespace {

IColour ColourOfBytes(int alpha, unsigned int rgb)
{
    // rgb 0x332211 becomes IColour(alpha, 0x11, 0x22, 0x33): the low byte comes first.
    return IColour(alpha, rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

SvgPoint PointAt(const NSVGpath& path, int index)
{
    return {path.pts[2 * index], path.pts[2 * index + 1]};
}

// Whether the ray from p0 through p1 crosses the segment s -> e.
bool RayCrosses(SvgPoint p0, SvgPoint p1, SvgPoint s, SvgPoint e)
{
    const float t = LineCrossing(p0, p1, s, e);
    // Half-open on the segment, so a vertex shared by two edges counts once; a NaN from parallel
    // lines fails here.
    if (!(t >= 0.0f && t < 1.0f)) return false;
    return LineCrossing(s, e, p0, p1) >= 0.0f;
}

}  // namespace

bool SvgImageHasArea(const NSVGimage* image)
{
    return image && image->width > 0.0f && image->height > 0.0f;
}

float LineCrossing(SvgPoint a, SvgPoint b, SvgPoint c, SvgPoint d)
{
    const float ex = b.x - a.x, ey = b.y - a.y;
    // Cross product of the two directions; near zero means parallel. Example: a (0,0), b (1,0), c
    // (0.5,-1), d (0.5,1) give den 2 and t = 0.5, the midpoint of c->d.
    const float den = (d.y - c.y) * ex - (d.x - c.x) * ey;
    if (std::fabs(den) < 1e-8f) return std::numeric_limits<float>::quiet_NaN();
    return -((c.y - a.y) * ex - (c.x - a.x) * ey) / den;
}

FillPattern SvgPaintToPattern(const NSVGpaint& paint, float opacity)
{
    // Clamping first gives the clamped rounding and keeps NaN out of lround.
    const float o = opacity > 0.0f ? std::min(opacity, 1.0f) : 0.0f;
    // Opacity 0.5 gives 127.5, rounded to 128.
    const int alpha = static_cast<int>(std::lround(o * 255.0f));
    const bool gradient = paint.type == NSVG_PAINT_LINEAR_GRADIENT || paint.type == NSVG_PAINT_RADIAL_GRADIENT;
    if (paint.type == NSVG_PAINT_COLOR) return FillPattern(ColourOfBytes(alpha, paint.color));
    if (!gradient || !paint.gradient) return FillPattern(IColour(alpha, 0, 0, 0));

    const NSVGgradient& g = *paint.gradient;
    FillPattern pattern(paint.type == NSVG_PAINT_LINEAR_GRADIENT ? kPatternLinear : kPatternRadial);
    if (g.spread == NSVG_SPREAD_REFLECT) pattern.extend = kExtendReflect;
    if (g.spread == NSVG_SPREAD_REPEAT) pattern.extend = kExtendRepeat;
    for (int i = 0; i < g.nstops && i < FillPattern::kMaxStops; ++i)
        pattern.AddStop(ColourOfBytes(255, g.stops[i].color), g.stops[i].offset);
    pattern.transform = {g.xform[0], g.xform[1], g.xform[2], g.xform[3], g.xform[4], g.xform[5]};
    return pattern;
}

bool SvgPathIsHole(const NSVGshape& shape, const NSVGpath& path)
{
    if (path.npts < 1) return false;
    const SvgPoint p0 = PointAt(path, 0);
    // The ray aims from the first point toward one unit beyond the minimum corner of the path's
    // bounds in each axis.
    const SvgPoint p1 = {path.bounds[0] - 1.0f, path.bounds[1] - 1.0f};
    int count = 0;
    for (const NSVGpath* other = shape.paths; other; other = other->next) {
        if (other == &path || other->npts < 4) continue;
        // The on-curve points 0, 3, 6, ... as a closed polygon.
        const int last = (other->npts - 1) / 3 * 3;
        for (int i = 0; i <= last; i += 3) {
            const SvgPoint end = PointAt(*other, i + 3 <= last ? i + 3 : 0);
            if (RayCrosses(p0, p1, PointAt(*other, i), end)) ++count;
        }
    }
    return count % 2 == 1;
}

}  // namespace ikit::igfx
