// Text operations of the graphics object and the placement of rotated text
// that drawing backends use.
#include "graphics/igfx.h"

#include <algorithm>

namespace ikit::igfx {

namespace {

// The bounding box of two points mapped through m.
IRect MappedSpan(const TransformMatrix& m, float x, float y1, float y2)
{
    // Doubles because TransformPoint works on them.
    double ax = x, ay = y1, bx = x, by = y2;
    m.TransformPoint(ax, ay);
    m.TransformPoint(bx, by);
    return IRect(static_cast<float>(std::min(ax, bx)), static_cast<float>(std::min(ay, by)),
                 static_cast<float>(std::max(ax, bx)), static_cast<float>(std::max(ay, by)));
}

}  // namespace

float IGfx::MeasureText(const ITextStyle& style, const char* text, IRect& bounds)
{
    // Null or empty text measures 0 and leaves bounds untouched.
    if (!text || !*text)
        return 0.0f;
    return RenderMeasureText(style, text, bounds);
}

void IGfx::DrawTextBox(const ITextStyle& style, const char* /*text*/, const IRect& bounds, const BlendSpec* blend)
{
    // The text passed in is ignored and a fixed placeholder is drawn in its place.
    RenderDrawText(style, "Unsupported", bounds, blend);
}

void IGfx::DrawText(const ITextStyle& style, const char* text, const IRect& bounds, const BlendSpec* blend)
{
    if (text && *text)
        RenderDrawText(style, text, bounds, blend);
}

void IGfx::GetRotatedTextOffset(const ITextStyle& style, const IRect& bounds, IRect& rect, double& dx,
                                double& dy) const
{
    // At angle 0 the rect, dx and dy are all left as passed in.
    if (style.angle == 0.0f)
        return;
    // The rotation is about the drawing origin, not about the rect.
    TransformMatrix m;
    m.Rotate(style.angle);
    // Mapping both vertical edges covers all four corners, so the union is the rotated rect's
    // bounding box; at 180 degrees, 0,0,10,4 becomes -10,-4,0,0.
    const IRect leftEdge = MappedSpan(m, rect.left, rect.bottom, rect.top);
    const IRect rightEdge = MappedSpan(m, rect.right, rect.bottom, rect.top);
    rect = leftEdge.Union(rightEdge);

    // The box is moved to the matching edge or centre of bounds; an unknown alignment leaves that
    // offset as the caller passed it.
    switch (style.horizontalAlign) {
    case kAlignLeft: dx = bounds.left - rect.left; break;
    case kAlignCentre: dx = bounds.CentreX() - rect.CentreX(); break;
    case kAlignRight: dx = bounds.right - rect.right; break;
    default: break;
    }
    switch (style.verticalAlign) {
    case kVAlignTop: dy = bounds.top - rect.top; break;
    case kVAlignMiddle: dy = bounds.CentreY() - rect.CentreY(); break;
    case kVAlignBottom: dy = bounds.bottom - rect.bottom; break;
    default: break;
    }
}

void IGfx::ApplyRotatedTextOffset(const ITextStyle& style, const IRect& bounds, IRect& rect) const
{
    // Starting at zero means no shift for angle 0 or an unknown alignment.
    double dx = 0.0, dy = 0.0;
    GetRotatedTextOffset(style, bounds, rect, dx, dy);
    rect = rect.Translated(static_cast<float>(dx), static_cast<float>(dy));
}

}  // namespace ikit::igfx
