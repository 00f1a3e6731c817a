// Bevel, mitred-outside and round joins; butt, square and round caps.
#include <cmath>
#include <numbers>

#include "graphics/vector/vg_joins.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The two corners on the inside of the turn, at distance w on the side `side`
// (+1 left, -1 right): apart along each segment's normal when the inner bevel is
// needed, else both on the extrusion vector.
void InnerCorners(const VgPoint* p0, const VgPoint* p1, float w, float side, float* x0, float* y0, float* x1,
                  float* y1)
{
    if ((p1->flags & kVgPtInnerBevel) != 0) {
        *x0 = p1->x + side * p0->dy * w;
        *y0 = p1->y - side * p0->dx * w;
        *x1 = p1->x + side * p1->dy * w;
        *y1 = p1->y - side * p1->dx * w;
    } else {
        *x0 = *x1 = p1->x + side * p1->dmx * w;
        *y0 = *y1 = p1->y + side * p1->dmy * w;
    }
}

} // namespace

// Writes one strip section across a corner, as left/right pairs. A left turn has its inside on the
// left (lw), and the outside goes on the right (rw). Without the left flag the roles swap. It
// writes 8 vertices when kVgPtBevel is set and 10 otherwise.
VgVertex* VgBevelJoin(VgVertex* dst, const VgPoint* p0, const VgPoint* p1, float lw, float rw, float lu, float ru)
{
    const float dlx0 = p0->dy, dly0 = -p0->dx;
    const float dlx1 = p1->dy, dly1 = -p1->dx;
    const float px = p1->x, py = p1->y;
    const bool bevel = (p1->flags & kVgPtBevel) != 0;
    float x0, y0, x1, y1;
    if ((p1->flags & kVgPtLeft) != 0) {
        InnerCorners(p0, p1, lw, 1.0f, &x0, &y0, &x1, &y1);
        dst = VgPutVertex(dst, x0, y0, lu, 1);
        dst = VgPutVertex(dst, px - dlx0 * rw, py - dly0 * rw, ru, 1);
        // The repeated pairs give zero-area triangles. The real ones are the quad from the
        // previous segment's outer point to the next one's, which is the flat bevel.
        if (bevel) {
            dst = VgPutVertex(dst, x0, y0, lu, 1);
            dst = VgPutVertex(dst, px - dlx0 * rw, py - dly0 * rw, ru, 1);
            dst = VgPutVertex(dst, x1, y1, lu, 1);
            dst = VgPutVertex(dst, px - dlx1 * rw, py - dly1 * rw, ru, 1);
        } else {
            // Mitred outside: a fan around the corner point at u 0.5 through the previous normal's
            // outer point, the miter point rx, ry and the next normal's outer point. The doubled
            // miter vertex keeps the strip's alternation.
            const float rx = px - p1->dmx * rw, ry = py - p1->dmy * rw;
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
            dst = VgPutVertex(dst, px - dlx0 * rw, py - dly0 * rw, ru, 1);
            dst = VgPutVertex(dst, rx, ry, ru, 1);
            dst = VgPutVertex(dst, rx, ry, ru, 1);
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
            dst = VgPutVertex(dst, px - dlx1 * rw, py - dly1 * rw, ru, 1);
        }
        dst = VgPutVertex(dst, x1, y1, lu, 1);
        dst = VgPutVertex(dst, px - dlx1 * rw, py - dly1 * rw, ru, 1);
    } else {
        InnerCorners(p0, p1, rw, -1.0f, &x0, &y0, &x1, &y1);
        dst = VgPutVertex(dst, px + dlx0 * lw, py + dly0 * lw, lu, 1);
        dst = VgPutVertex(dst, x0, y0, ru, 1);
        if (bevel) {
            dst = VgPutVertex(dst, px + dlx0 * lw, py + dly0 * lw, lu, 1);
            dst = VgPutVertex(dst, x0, y0, ru, 1);
            dst = VgPutVertex(dst, px + dlx1 * lw, py + dly1 * lw, lu, 1);
            dst = VgPutVertex(dst, x1, y1, ru, 1);
        } else {
            const float lx = px + p1->dmx * lw, ly = py + p1->dmy * lw;
            dst = VgPutVertex(dst, px + dlx0 * lw, py + dly0 * lw, lu, 1);
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
            dst = VgPutVertex(dst, lx, ly, lu, 1);
            dst = VgPutVertex(dst, lx, ly, lu, 1);
            dst = VgPutVertex(dst, px + dlx1 * lw, py + dly1 * lw, lu, 1);
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
        }
        dst = VgPutVertex(dst, px + dlx1 * lw, py + dly1 * lw, lu, 1);
        dst = VgPutVertex(dst, x1, y1, ru, 1);
    }
    return dst;
}

// Like VgBevelJoin, but the outside is an arc of radius rw on a left turn, or lw otherwise, swept
// between the two segment normals around the corner point. It writes 2n + 4 vertices.
VgVertex* VgRoundJoin(VgVertex* dst, const VgPoint* p0, const VgPoint* p1, float lw, float rw, float lu, float ru,
                      int ncap)
{
    const float dlx0 = p0->dy, dly0 = -p0->dx;
    const float dlx1 = p1->dy, dly1 = -p1->dx;
    const float px = p1->x, py = p1->y;
    float x0, y0, x1, y1;
    if ((p1->flags & kVgPtLeft) != 0) {
        InnerCorners(p0, p1, lw, 1.0f, &x0, &y0, &x1, &y1);
        // a0 and a1 are the angles of the right normals. a1 is moved below a0 so the sweep runs
        // downward.
        const float a0 = std::atan2(p0->dx, -p0->dy);
        float a1 = std::atan2(p1->dx, -p1->dy);
        if (a1 > a0)
            a1 -= kPi * 2.0f;
        dst = VgPutVertex(dst, x0, y0, lu, 1);
        dst = VgPutVertex(dst, px - dlx0 * rw, py - dly0 * rw, ru, 1);
        // Segments scale with the sweep: ncap 8 and a quarter turn give ceil(0.5·8) = 4 samples,
        // at 0, 1/3, 2/3 and all of the sweep. n ≥ 2 keeps n − 1 nonzero.
        const int n = VgClampToInt(std::ceil((a0 - a1) / kPi * static_cast<float>(ncap)), 2, ncap);
        for (int i = 0; i < n; i++) {
            const float a = a0 + static_cast<float>(i) / static_cast<float>(n - 1) * (a1 - a0);
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
            dst = VgPutVertex(dst, px + std::cos(a) * rw, py + std::sin(a) * rw, ru, 1);
        }
        dst = VgPutVertex(dst, x1, y1, lu, 1);
        dst = VgPutVertex(dst, px - dlx1 * rw, py - dly1 * rw, ru, 1);
    } else {
        InnerCorners(p0, p1, rw, -1.0f, &x0, &y0, &x1, &y1);
        const float a0 = std::atan2(-p0->dx, p0->dy);
        float a1 = std::atan2(-p1->dx, p1->dy);
        if (a1 < a0)
            a1 += kPi * 2.0f;
        dst = VgPutVertex(dst, px + dlx0 * rw, py + dly0 * rw, lu, 1);
        dst = VgPutVertex(dst, x0, y0, ru, 1);
        const int n = VgClampToInt(std::ceil((a1 - a0) / kPi * static_cast<float>(ncap)), 2, ncap);
        for (int i = 0; i < n; i++) {
            const float a = a0 + static_cast<float>(i) / static_cast<float>(n - 1) * (a1 - a0);
            dst = VgPutVertex(dst, px + std::cos(a) * lw, py + std::sin(a) * lw, lu, 1);
            dst = VgPutVertex(dst, px, py, 0.5f, 1);
        }
        dst = VgPutVertex(dst, px + dlx1 * rw, py + dly1 * rw, lu, 1);
        dst = VgPutVertex(dst, x1, y1, ru, 1);
    }
    return dst;
}

// Writes the fade pair at v 0, aa behind the edge, then the edge pair at v 1. With aa zero both
// pairs coincide.
VgVertex* VgButtCapStart(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, float offset, float aa,
                         float u0, float u1)
{
    // The edge sits offset behind the endpoint; a negative offset moves it into the line.
    const float px = p->x - dx * offset, py = p->y - dy * offset;
    const float nx = dy, ny = -dx;
    dst = VgPutVertex(dst, px + nx * w - dx * aa, py + ny * w - dy * aa, u0, 0);
    dst = VgPutVertex(dst, px - nx * w - dx * aa, py - ny * w - dy * aa, u1, 0);
    dst = VgPutVertex(dst, px + nx * w, py + ny * w, u0, 1);
    dst = VgPutVertex(dst, px - nx * w, py - ny * w, u1, 1);
    return dst;
}

VgVertex* VgButtCapEnd(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, float offset, float aa, float u0,
                       float u1)
{
    const float px = p->x + dx * offset, py = p->y + dy * offset;
    const float nx = dy, ny = -dx;
    dst = VgPutVertex(dst, px + nx * w, py + ny * w, u0, 1);
    dst = VgPutVertex(dst, px - nx * w, py - ny * w, u1, 1);
    dst = VgPutVertex(dst, px + nx * w + dx * aa, py + ny * w + dy * aa, u0, 0);
    dst = VgPutVertex(dst, px - nx * w + dx * aa, py - ny * w + dy * aa, u1, 0);
    return dst;
}

// a runs from 0 to pi in ncap − 1 steps, from the right edge (−n·w) through −d·w behind the point
// to the left edge. Each rim point alternates with the centre, and the final pair starts the strip
// body. ncap must be at least 2.
VgVertex* VgRoundCapStart(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, int ncap, float u0, float u1)
{
    const float px = p->x, py = p->y;
    const float nx = dy, ny = -dx;
    for (int i = 0; i < ncap; i++) {
        const float a = static_cast<float>(i) / static_cast<float>(ncap - 1) * kPi;
        const float ax = std::cos(a) * w, ay = std::sin(a) * w;
        dst = VgPutVertex(dst, px - nx * ax - dx * ay, py - ny * ax - dy * ay, u0, 1);
        dst = VgPutVertex(dst, px, py, 0.5f, 1);
    }
    dst = VgPutVertex(dst, px + nx * w, py + ny * w, u0, 1);
    dst = VgPutVertex(dst, px - nx * w, py - ny * w, u1, 1);
    return dst;
}

// Mirror of the start cap: the body pair comes first, then the half circle bulges forward along d.
VgVertex* VgRoundCapEnd(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, int ncap, float u0, float u1)
{
    const float px = p->x, py = p->y;
    const float nx = dy, ny = -dx;
    dst = VgPutVertex(dst, px + nx * w, py + ny * w, u0, 1);
    dst = VgPutVertex(dst, px - nx * w, py - ny * w, u1, 1);
    for (int i = 0; i < ncap; i++) {
        const float a = static_cast<float>(i) / static_cast<float>(ncap - 1) * kPi;
        const float ax = std::cos(a) * w, ay = std::sin(a) * w;
        dst = VgPutVertex(dst, px, py, 0.5f, 1);
        dst = VgPutVertex(dst, px - nx * ax + dx * ay, py - ny * ax + dy * ay, u0, 1);
    }
    return dst;
}

} // namespace ikit::igfx
