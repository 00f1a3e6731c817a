// Grids and data curves over a rect, and the graphics object's int list.
#include "graphics/igfx.h"

namespace ikit::igfx {

namespace {

// More lines than any editor shows at a step above one unit.
constexpr int kMaxGridLines = 4096;

// Calls line(v) for v = start + step, start + 2 step, ... while end > v. At
// large coordinates a small step no longer changes a float, and a huge span
// asks for millions of lines: both end the walk.
template <typename Line>
void ForEachGridLine(float start, float end, float step, Line line)
{
    if (!(step > 1.0f))
        return;
    float previous = start;
    for (int count = 0; count < kMaxGridLines; ++count) {
        const float v = previous + step;
        if (!(v > previous) || !(end > v))
            return;
        line(v);
        previous = v;
    }
}

}  // namespace

void IGfx::DrawGrid(const IColour& colour, const IRect& bounds, float stepX, float stepY, const BlendSpec* blend,
                    float thickness)
{
    PathClear();
    // Lines on the bounds' own edges are left to the caller.
    ForEachGridLine(bounds.left, bounds.right, stepX, [&](float x) {
        MoveTo(x, bounds.top);
        LineTo(x, bounds.bottom);
    });
    ForEachGridLine(bounds.top, bounds.bottom, stepY, [&](float y) {
        MoveTo(bounds.left, y);
        LineTo(bounds.right, y);
    });
    PathStroke(FillPattern(colour), thickness, StrokeOptions(), blend);
}

void IGfx::DrawData(const IColour& colour, const IRect& bounds, const float* yValues, int count,
                    const float* xValues, const BlendSpec* blend, float thickness, const IColour* fillColour)
{
    if (count < 1 || !yValues)
        return;
    const float width = bounds.Width(), height = bounds.Height();
    const auto xAt = [&](int i) {
        if (xValues)
            return bounds.left + width * xValues[i];
        return count > 1 ? bounds.left + width / static_cast<float>(count - 1) * static_cast<float>(i) : bounds.left;
    };
    PathClear();
    MoveTo(xAt(0), bounds.bottom - height * yValues[0]);
    for (int i = 1; i < count; ++i)
        LineTo(xAt(i), bounds.bottom - height * yValues[i]);
    if (fillColour)
        PathFill(FillPattern(*fillColour), FillOptions{kFillRuleSolid, true}, blend);
    PathStroke(FillPattern(colour), thickness, StrokeOptions(), blend);
}

void IGfx::AddToIntList(int32_t value)
{
    for (int i = 0; i < intList_.Count(); ++i)
        if (intList_.Get()[i] == value)
            return;
    intList_.Add(value);
}

}  // namespace ikit::igfx
