// The stroked and filled shapes of the graphics object, built on the path
// primitives with a solid paint of the colour and default options.
#include "graphics/igfx.h"

namespace ikit::igfx {

namespace {

// Strokes whatever path the caller has just built, using a solid paint of the colour and default
// stroke options, with the blend passed through. Each Draw method below clears and builds the path
// first, then calls this.
void Stroke(IGfx& g, const IColour& colour, const BlendSpec* blend, float thickness)
{
    g.PathStroke(FillPattern(colour), thickness, StrokeOptions(), blend);
}

// Fills the current path with a solid paint of the colour and default fill options. As with
// Stroke, the caller must build the path before calling it.
void Fill(IGfx& g, const IColour& colour, const BlendSpec* blend)
{
    g.PathFill(FillPattern(colour), FillOptions(), blend);
}

// Clears the path first so that segments left from an earlier shape do not join the triangle. The
// close adds the third edge, from (x3, y3) back to (x1, y1).
void TrianglePath(IGfx& g, float x1, float y1, float x2, float y2, float x3, float y3)
{
    g.PathClear();
    g.MoveTo(x1, y1);
    g.LineTo(x2, y2);
    g.LineTo(x3, y3);
    g.PathClose();
}

// The path is left open, with no close. Stroking it draws only the one segment, not a second pass
// back to the start.
void LinePath(IGfx& g, float x1, float y1, float x2, float y2)
{
    g.PathClear();
    g.MoveTo(x1, y1);
    g.LineTo(x2, y2);
}

}  // namespace

// Filling a one-unit rect puts its top-left corner at the point. For example, (10, 20) covers
// 10..11 across and 20..21 down. Because it is a fill, the point takes no thickness.
void IGfx::DrawPoint(const IColour& colour, float x, float y, const BlendSpec* blend)
{
    FillRect(colour, IRect(x, y, x + 1.0f, y + 1.0f), blend);
}

void IGfx::DrawLine(const IColour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend,
                    float thickness)
{
    LinePath(*this, x1, y1, x2, y2);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawDottedLine(const IColour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend,
                          float thickness, float /*dashLength*/)
{
    LinePath(*this, x1, y1, x2, y2);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawTriangle(const IColour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                        const BlendSpec* blend, float thickness)
{
    TrianglePath(*this, x1, y1, x2, y2, x3, y3);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend, float thickness)
{
    // PathRect appends to the current path without clearing it, so the clear must come first.
    PathClear();
    PathRect(bounds);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawRoundRectCorners(const IColour& colour, const IRect& bounds, float topLeft, float topRight,
                                float bottomRight, float bottomLeft, const BlendSpec* blend, float thickness)
{
    PathClear();
    // Each corner takes its own radius. PathRoundRect draws any radius that is not positive as a
    // sharp corner, and when all four are sharp it falls back to a plain rect.
    PathRoundRect(bounds, topLeft, topRight, bottomRight, bottomLeft);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawRoundRect(const IColour& colour, const IRect& bounds, float radius, const BlendSpec* blend,
                         float thickness)
{
    PathClear();
    // The one radius is used for all four corners.
    PathRoundRect(bounds, radius, radius, radius, radius);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawArc(const IColour& colour, float cx, float cy, float r, float startAngle, float endAngle,
                   const BlendSpec* blend, float thickness)
{
    PathClear();
    PathArc(cx, cy, r, startAngle, endAngle, 0);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec* blend, float thickness)
{
    PathClear();
    // PathCircle moves to the top of the circle, (cx, cy - r), before its 360-degree arc, so the
    // circle starts there.
    PathCircle(cx, cy, r);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawRotatedEllipse(const IColour& colour, float x, float y, float r1, float r2, float angle,
                              const BlendSpec* blend, float thickness)
{
    PathClear();
    // PathEllipse adds nothing when either radius is not positive. The stroke then runs on the
    // empty path.
    PathEllipse(x, y, r1, r2, angle);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawEllipse(const IColour& colour, const IRect& bounds, const BlendSpec* blend, float thickness)
{
    PathClear();
    // The ellipse is centred in the bounds, with half the width and half the height as radii. For
    // example, bounds (0, 0, 40, 20) give centre (20, 10) and radii 20 and 10. An angle of 0
    // leaves it unrotated.
    PathEllipse(bounds.CentreX(), bounds.CentreY(), bounds.Width() / 2.0f, bounds.Height() / 2.0f, 0.0f);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawConvexPolygon(const IColour& colour, const float* x, const float* y, int count,
                             const BlendSpec* blend, float thickness)
{
    // A count below one or a null array returns before PathClear, so nothing is drawn and the
    // current path is left as it was.
    if (count < 1 || !x || !y)
        return;
    PathClear();
    // The polygon is closed back to its first vertex. A count of 1 gives a lone move-to followed
    // by a close.
    PathConvexPolygon(x, y, count);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::DrawDottedRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend, float thickness,
                          float /*dashLength*/)
{
    PathClear();
    PathRect(bounds);
    Stroke(*this, colour, blend, thickness);
}

void IGfx::FillTriangle(const IColour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                        const BlendSpec* blend)
{
    // This is the same closed three-edge path as DrawTriangle, filled instead of stroked.
    TrianglePath(*this, x1, y1, x2, y2, x3, y3);
    Fill(*this, colour, blend);
}

void IGfx::FillRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend)
{
    // DrawPoint also comes through here for its one-unit square.
    PathClear();
    PathRect(bounds);
    Fill(*this, colour, blend);
}

void IGfx::FillRoundRectCorners(const IColour& colour, const IRect& bounds, float topLeft, float topRight,
                                float bottomRight, float bottomLeft, const BlendSpec* blend)
{
    PathClear();
    PathRoundRect(bounds, topLeft, topRight, bottomRight, bottomLeft);
    Fill(*this, colour, blend);
}

void IGfx::FillRoundRect(const IColour& colour, const IRect& bounds, float radius, const BlendSpec* blend)
{
    PathClear();
    // The one radius is used for every corner, and a radius that is not positive gives square
    // corners.
    PathRoundRect(bounds, radius, radius, radius, radius);
    Fill(*this, colour, blend);
}

void IGfx::FillCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec* blend)
{
    PathClear();
    PathCircle(cx, cy, r);
    Fill(*this, colour, blend);
}

void IGfx::FillRotatedEllipse(const IColour& colour, float x, float y, float r1, float r2, float angle,
                              const BlendSpec* blend)
{
    PathClear();
    // The angle rotates the ellipse about its centre (x, y), because PathEllipse translates before
    // it rotates.
    PathEllipse(x, y, r1, r2, angle);
    Fill(*this, colour, blend);
}

void IGfx::FillEllipse(const IColour& colour, const IRect& bounds, const BlendSpec* blend)
{
    PathClear();
    PathEllipse(bounds.CentreX(), bounds.CentreY(), bounds.Width() / 2.0f, bounds.Height() / 2.0f, 0.0f);
    Fill(*this, colour, blend);
}

void IGfx::FillArc(const IColour& colour, float cx, float cy, float r, float startAngle, float endAngle,
                   const BlendSpec* blend)
{
    PathClear();
    // Moving to the centre before the arc makes the close run back to the centre. The shape filled
    // is a pie wedge rather than the segment cut off by a chord.
    MoveTo(cx, cy);
    PathArc(cx, cy, r, startAngle, endAngle, 0);
    PathClose();
    Fill(*this, colour, blend);
}

void IGfx::FillConvexPolygon(const IColour& colour, const float* x, const float* y, int count,
                             const BlendSpec* blend)
{
    // This has the same guard as DrawConvexPolygon: bad input leaves the path untouched and fills
    // nothing.
    if (count < 1 || !x || !y)
        return;
    PathClear();
    PathConvexPolygon(x, y, count);
    Fill(*this, colour, blend);
}

}  // namespace ikit::igfx
