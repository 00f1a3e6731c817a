// Paint builders: solid colours, gradients and image patterns.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {
namespace {

// Value-initialising p leaves every field not set below at zero, the image among them. The feather
// is clamped to at least 1: a zero, negative or NaN feather becomes 1, because std::max returns
// its first argument when the comparison with NaN is false.
VgPaint GradientPaint(const float* xform, float ex, float ey, float radius, float feather, VgColor inner,
                      VgColor outer)
{
    VgPaint p{};
    std::memcpy(p.xform, xform, sizeof(p.xform));
    p.extent[0] = ex;
    p.extent[1] = ey;
    p.radius = radius;
    p.feather = std::max(1.0f, feather);
    p.innerColor = inner;
    p.outerColor = outer;
    return p;
}

} // namespace

VgPaint VgSolidPaint(VgColor color)
{
    // Inner and outer colour are the same, so the paint shows one colour whatever the extent,
    // radius and feather.
    return GradientPaint(kVgIdentity, 0.0f, 0.0f, 0.0f, 1.0f, color, color);
}

VgPaint VgLinearGradient(float sx, float sy, float ex, float ey, VgColor inner, VgColor outer)
{
    // The gradient is the edge of a box far larger than anything drawn.
    constexpr float kLarge = 1e5f;
    float dx = ex - sx;
    float dy = ey - sy;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Ends closer than 0.0001 have no usable direction, and the gradient then runs along +y.
    if (d > 0.0001f) {
        dx /= d;
        dy /= d;
    } else {
        dx = 0.0f;
        dy = 1.0f;
    }
    // The box's second axis follows the gradient direction, and its centre sits kLarge before the
    // start point. For example, (0,0) to (0,10) gives d = 10 and a centre at (0, -1e5). The half
    // height of 1e5 + 5 then puts the box edge at y = 5, halfway along, with a feather of 10
    // spanning start to end.
    const float xform[6] = {dy, -dx, dx, dy, sx - dx * kLarge, sy - dy * kLarge};
    return GradientPaint(xform, kLarge, kLarge + d * 0.5f, 0.0f, d, inner, outer);
}

VgPaint VgRadialGradient(float cx, float cy, float innerRadius, float outerRadius, VgColor inner, VgColor outer)
{
    // The fade is centred on the mean radius and is as wide as the gap between the radii. Radii 10
    // and 20 give r = 15 and feather 10.
    const float r = (innerRadius + outerRadius) * 0.5f;
    const float xform[6] = {1.0f, 0.0f, 0.0f, 1.0f, cx, cy};
    return GradientPaint(xform, r, r, r, outerRadius - innerRadius, inner, outer);
}

VgPaint VgBoxGradient(float x, float y, float width, float height, float radius, float feather, VgColor inner,
                      VgColor outer)
{
    // The box is centred on its rectangle, and the extents are half its width and height.
    const float xform[6] = {1.0f, 0.0f, 0.0f, 1.0f, x + width * 0.5f, y + height * 0.5f};
    return GradientPaint(xform, width * 0.5f, height * 0.5f, radius, feather, inner, outer);
}

VgPaint VgImagePattern(float ox, float oy, float width, float height, float angle, int image, float alpha)
{
    // The paint is built here rather than through GradientPaint, so radius and feather stay zero
    // and no feather clamp applies. The transform rotates by angle about (ox, oy), and the extent
    // is the image size.
    const float cs = std::cos(angle);
    const float sn = std::sin(angle);
    VgPaint p{};
    const float xform[6] = {cs, sn, -sn, cs, ox, oy};
    std::memcpy(p.xform, xform, sizeof(p.xform));
    p.extent[0] = width;
    p.extent[1] = height;
    p.innerColor = {1.0f, 1.0f, 1.0f, alpha};
    p.outerColor = p.innerColor;
    p.image = image;
    return p;
}

} // namespace ikit::igfx
