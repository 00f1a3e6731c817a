// Drawing the shapes of a parsed SVG image through the path primitives.
#include "graphics/igfx.h"

#include <algorithm>

#include <nanosvg.h>

#include "graphics/resource_handles.h"
#include "graphics/svg_paint.h"

namespace ikit::igfx {

namespace {

void BuildPath(IGfx& g, const NSVGpath& path)
{
    // Points are x, y pairs: a start point, then three per cubic segment, two controls and an end.
    const float* p = path.pts;
    g.MoveTo(p[0], p[1]);
    // i counts points; with npts 7 the segments start at points 1 and 4, and i = 7 ends the loop,
    // so a trailing incomplete segment is dropped.
    for (int i = 1; i + 2 < path.npts; i += 3)
        g.PathCubicBezierTo(p[2 * i], p[2 * i + 1], p[2 * i + 2], p[2 * i + 3], p[2 * i + 4], p[2 * i + 5]);
    if (path.closed)
        g.PathClose();
}

StrokeOptions StrokeOptionsOf(const NSVGshape& shape)
{
    StrokeOptions options;
    options.miterLimit = shape.miterLimit;
    // Cap and join values outside 0 to 2 fall back to 0.
    const auto known = [](int value) { return value >= 0 && value <= 2 ? value : 0; };
    options.cap = known(shape.strokeLineCap);
    options.join = known(shape.strokeLineJoin);
    options.dashOffset = shape.strokeDashOffset;
    // A negative count becomes 0 and at most 8 dash lengths are copied, so the fixed dash array is
    // never overrun.
    options.dashCount = std::clamp<int>(shape.strokeDashCount, 0, 8);
    std::copy_n(shape.strokeDashArray, options.dashCount, options.dash);
    return options;
}

}  // namespace

// All paths of a visible shape form one path, filled and then stroked; a colour passed in replaces
// the SVG's paint for that part.
void IGfx::DrawSvgShapes(const SvgHandle& svg, const BlendSpec* blend, const IColour* strokeColour,
                         const IColour* fillColour)
{
    if (!SvgImageHasArea(svg.image))
        return;
    for (const NSVGshape* shape = svg.image->shapes; shape; shape = shape->next) {
        if (!(shape->flags & NSVG_FLAGS_VISIBLE))
            continue;
        PathClear();
        for (const NSVGpath* path = shape->paths; path; path = path->next) {
            // BuildPath reads the first point, so a path without one is skipped.
            if (path->npts < 1)
                continue;
            BuildPath(*this, *path);
            // Set per subpath, so holes cut through the shape's fill.
            PathSetWinding(SvgPathIsHole(*shape, *path));
        }
        const bool stroked = shape->stroke.type != NSVG_PAINT_NONE;
        if (shape->fill.type != NSVG_PAINT_NONE) {
            const FillPattern pattern =
                fillColour ? FillPattern(*fillColour) : SvgPaintToPattern(shape->fill, shape->opacity);
            // The fill is told whether a stroke follows on the same path.
            PathFill(pattern, FillOptions{kFillRuleKeep, stroked}, blend);
        }
        if (stroked) {
            const FillPattern pattern =
                strokeColour ? FillPattern(*strokeColour) : SvgPaintToPattern(shape->stroke, shape->opacity);
            // The shape's width with its caps, joins and dashes bounded as above.
            PathStroke(pattern, shape->strokeWidth, StrokeOptionsOf(*shape), blend);
        }
    }
}

}  // namespace ikit::igfx
