// Flattening: the command buffer becomes polylines of points in the path cache,
// each with its winding settled, and the corners get their join data.
#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/vector/vg_grow.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

// Compares squared lengths, so no square root is taken. The test is strict: a distance equal to
// tol counts as different.
bool PointsEqual(float x1, float y1, float x2, float y2, float tol)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy < tol * tol;
}

// The new path owns every point appended from the current end of the points array until the next
// path starts. If the array cannot grow, no path is added.
void AddPath(VgContext* ctx)
{
    VgPathCache& cache = ctx->cache;
    if (!VgGrow(cache.paths, cache.cpaths, cache.npaths + 1))
        return;
    VgPath* path = &cache.paths[cache.npaths++];
    *path = VgPath{};
    path->first = cache.npoints;
    path->winding = kVgSolid;
}

// Twice the signed area, summed as a fan of triangles from pts[0], then halved. Example: (0,0),
// (1,0), (0,1) gives 0·0 − 1·1 = −1, so the area is −0.5.
float PolyArea(const VgPoint* pts, int count)
{
    float area = 0.0f;
    for (int i = 2; i < count; i++) {
        const VgPoint& a = pts[0];
        const VgPoint& b = pts[i - 1];
        const VgPoint& c = pts[i];
        area += (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
    }
    return area * 0.5f;
}

// Auto-close, orientation, directions and bounds of one path.
void FinishPath(VgContext* ctx, VgPath* path)
{
    VgPathCache& cache = ctx->cache;
    VgPoint* pts = &cache.points[path->first];
    if (path->count > 0) {
        const VgPoint& last = pts[path->count - 1];
        // A last point that repeats the first within distTol is dropped and the path marked
        // closed. A lone point therefore ends with count 0.
        if (PointsEqual(last.x, last.y, pts[0].x, pts[0].y, ctx->distTol)) {
            path->count--;
            path->closed = 1;
        }
    }
    // Fewer than three points have no area. Solid paths are reversed to a positive area and holes
    // to a negative one, so the joins' left flags agree with the winding.
    if (path->count > 2) {
        const float area = PolyArea(pts, path->count);
        if ((path->winding == kVgSolid && area < 0.0f) || (path->winding == kVgHole && area > 0.0f))
            std::reverse(pts, pts + path->count);
    }
    for (int i = 0; i < path->count; i++) {
        VgPoint& p = pts[i];
        // The modulo gives the last point a direction back to the first even for an open path.
        const VgPoint& next = pts[(i + 1) % path->count];
        p.dx = next.x - p.x;
        p.dy = next.y - p.y;
        p.len = VgNormalize(&p.dx, &p.dy);
        cache.bounds[0] = std::min(cache.bounds[0], p.x);
        cache.bounds[1] = std::min(cache.bounds[1], p.y);
        cache.bounds[2] = std::max(cache.bounds[2], p.x);
        cache.bounds[3] = std::max(cache.bounds[3], p.y);
    }
}

} // namespace

// Ignored until a path exists. A point within distTol of the previous point is not added; its
// flags are ORed into that point. The count check stops a new path's first point from merging with
// the previous path's last point.
void VgAddPoint(VgContext* ctx, float x, float y, int flags)
{
    VgPathCache& cache = ctx->cache;
    if (cache.npaths == 0)
        return;
    VgPath* path = &cache.paths[cache.npaths - 1];
    if (path->count > 0 && cache.npoints > 0) {
        VgPoint* last = &cache.points[cache.npoints - 1];
        if (PointsEqual(last->x, last->y, x, y, ctx->distTol)) {
            last->flags |= static_cast<uint8_t>(flags);
            return;
        }
    }
    if (!VgGrow(cache.points, cache.cpoints, cache.npoints + 1))
        return;
    VgPoint* p = &cache.points[cache.npoints++];
    *p = VgPoint{};
    p->x = x;
    p->y = y;
    p->flags = static_cast<uint8_t>(flags);
    path->count++;
}

// Splits the cubic at t = 0.5 until it is flat enough. d2 and d3 are each control point's distance
// from the chord times the chord length. Example: chord (0,0)–(10,0) with controls 0.1 off it
// gives d2 = d3 = 1, so 4 < tessTol·100 holds whenever tessTol > 0.04. The start point is never
// added; the caller's last point already is it.
void VgTessellateBezier(VgContext* ctx, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, int level, int flags)
{
    constexpr int kMaxLevel = 10;
    if (level > kMaxLevel)
        return;
    const float dx = x4 - x1;
    const float dy = y4 - y1;
    const float d2 = std::fabs((x2 - x4) * dy - (y2 - y4) * dx);
    const float d3 = std::fabs((x3 - x4) * dy - (y3 - y4) * dx);
    if ((d2 + d3) * (d2 + d3) < ctx->tessTol * (dx * dx + dy * dy)) {
        VgAddPoint(ctx, x4, y4, flags);
        return;
    }
    const float x12 = (x1 + x2) * 0.5f, y12 = (y1 + y2) * 0.5f;
    const float x23 = (x2 + x3) * 0.5f, y23 = (y2 + y3) * 0.5f;
    const float x34 = (x3 + x4) * 0.5f, y34 = (y3 + y4) * 0.5f;
    const float x123 = (x12 + x23) * 0.5f, y123 = (y12 + y23) * 0.5f;
    const float x234 = (x23 + x34) * 0.5f, y234 = (y23 + y34) * 0.5f;
    const float x1234 = (x123 + x234) * 0.5f, y1234 = (y123 + y234) * 0.5f;
    // Only the second half passes flags on, so the corner flag lands on the curve's endpoint alone
    // and inner points carry none.
    VgTessellateBezier(ctx, x1, y1, x12, y12, x123, y123, x1234, y1234, level + 1, 0);
    VgTessellateBezier(ctx, x1234, y1234, x234, y234, x34, y34, x4, y4, level + 1, flags);
}

void VgFlattenPaths(VgContext* ctx)
{
    VgPathCache& cache = ctx->cache;
    // Flattening runs once per path set; a fill and a stroke of the same path reuse these points.
    if (cache.npaths > 0)
        return;
    const float* cmd = ctx->commands;
    for (int i = 0; i < ctx->ncommands;) {
        const int code = VgCommandCode(cmd[i]);
        switch (code) {
        case kVgMoveTo:
            AddPath(ctx);
            VgAddPoint(ctx, cmd[i + 1], cmd[i + 2], kVgPtCorner);
            break;
        case kVgLineTo: VgAddPoint(ctx, cmd[i + 1], cmd[i + 2], kVgPtCorner); break;
        case kVgBezierTo:
            if (cache.npoints > 0) {
                const VgPoint& last = cache.points[cache.npoints - 1];
                VgTessellateBezier(ctx, last.x, last.y, cmd[i + 1], cmd[i + 2], cmd[i + 3], cmd[i + 4], cmd[i + 5],
                                   cmd[i + 6], 0, kVgPtCorner);
            }
            break;
        case kVgClose:
            if (cache.npaths > 0)
                cache.paths[cache.npaths - 1].closed = 1;
            break;
        case kVgWinding:
            if (cache.npaths > 0)
                cache.paths[cache.npaths - 1].winding = cmd[i + 1] == static_cast<float>(kVgHole) ? kVgHole : kVgSolid;
            break;
        default: break;
        }
        i += VgCommandSize(code);
    }

    // With no points the bounds stay inverted, min 1e6 and max −1e6.
    cache.bounds[0] = cache.bounds[1] = 1e6f;
    cache.bounds[2] = cache.bounds[3] = -1e6f;
    for (int j = 0; j < cache.npaths; j++)
        FinishPath(ctx, &cache.paths[j]);
}

void VgCalculateJoins(VgContext* ctx, float w, int lineJoin, float miterLimit)
{
    VgPathCache& cache = ctx->cache;
    // With w zero, iw is zero and the inner bevel limit falls back to 1.01.
    const float iw = w > 0.0f ? 1.0f / w : 0.0f;
    for (int i = 0; i < cache.npaths; i++) {
        VgPath* path = &cache.paths[i];
        path->nbevel = 0;
        path->convex = 0;
        // An empty path (a lone point closed onto itself) has no corner to read.
        if (path->count == 0)
            continue;
        VgPoint* pts = &cache.points[path->first];
        const VgPoint* p0 = &pts[path->count - 1];
        int nleft = 0;
        for (int j = 0; j < path->count; j++) {
            VgPoint* p1 = &pts[j];
            // dm starts as the mean of the two left normals, then is scaled by 1/|dm|² (at most
            // 600) so its dot with each normal is 1. Example: directions (1,0) then (0,1) give
            // normals (0,−1) and (1,0), mean (0.5,−0.5), dmr2 0.5, so dm becomes (1,−1). dmr2
            // keeps the unscaled value.
            const float dlx0 = p0->dy, dly0 = -p0->dx;
            const float dlx1 = p1->dy, dly1 = -p1->dx;
            p1->dmx = (dlx0 + dlx1) * 0.5f;
            p1->dmy = (dly0 + dly1) * 0.5f;
            const float dmr2 = p1->dmx * p1->dmx + p1->dmy * p1->dmy;
            if (dmr2 > 1e-6f) {
                const float scale = std::min(600.0f, 1.0f / dmr2);
                p1->dmx *= scale;
                p1->dmy *= scale;
            }
            // Flags from an earlier call are cleared; only the corner bit survives.
            p1->flags &= kVgPtCorner;
            const float cross = p1->dx * p0->dy - p0->dx * p1->dy;
            if (cross > 0.0f) {
                nleft++;
                p1->flags |= kVgPtLeft;
            }
            // Inner bevel when the miter, 1/sqrt(dmr2) widths long, outruns the shorter segment.
            // Example: w 5 with segments 3 and 20 gives limit max(1.01, 0.6) = 1.01, and a right
            // angle's 0.5·1.02 < 1 sets the flag.
            const float limit = std::max(1.01f, std::min(p0->len, p1->len) * iw);
            if (dmr2 * limit * limit < 1.0f)
                p1->flags |= kVgPtInnerBevel;
            // Only corner points can be bevelled. A right angle has dmr2 0.5: with miterLimit 2.4,
            // 0.5·5.76 = 2.88 keeps the miter; with 1.2, 0.72 < 1 bevels it.
            if ((p1->flags & kVgPtCorner) != 0 &&
                (dmr2 * miterLimit * miterLimit < 1.0f || lineJoin == kVgBevel || lineJoin == kVgRound))
                p1->flags |= kVgPtBevel;
            if ((p1->flags & (kVgPtBevel | kVgPtInnerBevel)) != 0)
                path->nbevel++;
            p0 = p1;
        }
        path->convex = nleft == path->count ? 1 : 0;
    }
}

} // namespace ikit::igfx
