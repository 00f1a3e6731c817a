// Fill and stroke geometry from the flattened paths: fill fans, antialias fringes
// and stroke strips in the cache's vertex array.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "graphics/vector/vg_joins.h"
#include "graphics/vector/vg_tessellate.h"

namespace ikit::igfx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Far beyond any real width and ratio; only keeps a vanishing tolerance from
// asking for endless segments.
constexpr int kMaxCapSegments = 512;

// Both passes of each expansion use this test, so the vertex budget and the vertices written cover
// the same paths.
bool Drawable(const VgPath& path, int minPoints)
{
    return path.count >= minPoints;
}

// Every expansion rewrites every path's runs. A path skipped as too short keeps null runs and zero
// counts, not pointers into an earlier vertex array that realloc may have moved.
void ClearRuns(VgPath* path)
{
    path->fill = nullptr;
    path->nfill = 0;
    path->stroke = nullptr;
    path->nstroke = 0;
}

// Segments of a half circle of radius r within the tessellation tolerance.
int HalfCircleSegments(float r, float tol)
{
    // da is twice the angle whose chord stays within tol of the arc. Example: r = 10, tol = 0.25
    // gives acos(10 / 10.25) ≈ 0.2213, so da ≈ 0.4426 and pi / da ≈ 7.1, which rounds up to 8
    // segments. r = 0 gives da = pi and one segment, which the clamp raises to 2.
    const float da = std::acos(r / (r + tol)) * 2.0f;
    return VgClampToInt(std::ceil(kPi / da), 2, kMaxCapSegments);
}

// Unit direction from a to b.
void Direction(const VgPoint* a, const VgPoint* b, float* dx, float* dy)
{
    *dx = b->x - a->x;
    *dy = b->y - a->y;
    VgNormalize(dx, dy);
}

// Interior fan of one polygon, with every vertex at u 0.5, v 1. When woff is zero the points are
// used as they are. Otherwise each point moves woff along its extrusion vector, so the fan edge
// lies on the left edge of a convex path's fringe strip. p0 starts at the last point, so the
// polygon is always treated as closed.
VgVertex* FillFan(VgVertex* dst, const VgPoint* pts, int count, float woff)
{
    if (woff == 0.0f) {
        for (int j = 0; j < count; j++)
            dst = VgPutVertex(dst, pts[j].x, pts[j].y, 0.5f, 1);
        return dst;
    }
    const VgPoint* p0 = &pts[count - 1];
    for (int j = 0; j < count; j++) {
        const VgPoint* p1 = &pts[j];
        // A bevelled corner that is not a left turn is cut flat. It gets one vertex on each
        // adjacent segment's normal instead of one on the extrusion vector.
        if ((p1->flags & kVgPtBevel) != 0 && (p1->flags & kVgPtLeft) == 0) {
            dst = VgPutVertex(dst, p1->x + p0->dy * woff, p1->y - p0->dx * woff, 0.5f, 1);
            dst = VgPutVertex(dst, p1->x + p1->dy * woff, p1->y - p1->dx * woff, 0.5f, 1);
        } else {
            dst = VgPutVertex(dst, p1->x + p1->dmx * woff, p1->y + p1->dmy * woff, 0.5f, 1);
        }
        p0 = p1;
    }
    return dst;
}

// Closes a strip by repeating its first two positions.
VgVertex* CloseStrip(VgVertex* dst, const VgVertex* first, float u0, float u1)
{
    // Expects at least two vertices already written at first. Repeating them ends the triangle
    // strip where it began.
    dst = VgPutVertex(dst, first[0].x, first[0].y, u0, 1);
    return VgPutVertex(dst, first[1].x, first[1].y, u1, 1);
}

// An ordinary corner gives a pair: lw along the extrusion vector with u = lu, and rw against it
// with u = ru. A corner flagged bevel or inner bevel goes through VgBevelJoin, which writes 8 or
// 10 vertices.
VgVertex* FillFringe(VgVertex* dst, const VgPoint* pts, int count, float lw, float rw, float lu, float ru)
{
    VgVertex* first = dst;
    const VgPoint* p0 = &pts[count - 1];
    for (int j = 0; j < count; j++) {
        const VgPoint* p1 = &pts[j];
        if ((p1->flags & (kVgPtBevel | kVgPtInnerBevel)) != 0) {
            dst = VgBevelJoin(dst, p0, p1, lw, rw, lu, ru);
        } else {
            dst = VgPutVertex(dst, p1->x + p1->dmx * lw, p1->y + p1->dmy * lw, lu, 1);
            dst = VgPutVertex(dst, p1->x - p1->dmx * rw, p1->y - p1->dmy * rw, ru, 1);
        }
        p0 = p1;
    }
    return CloseStrip(dst, first, lu, ru);
}

// Settings shared by every path of one VgExpandStroke call. u0 and u1 are the u values of the left
// and right edges, and ncap counts the segments of a half circle.
struct StrokeStyle {
    float w;    // half width with the fringe
    float aa;   // fringe width, 0 without antialiasing
    float u0, u1;
    int cap;
    int join;
    int ncap;
};

// The cap at the start (at `from`) or the end (at `to`) of an open path, facing along from -> to.
VgVertex* StrokeCap(VgVertex* dst, const VgPoint* from, const VgPoint* to, const StrokeStyle& s, bool start)
{
    float dx, dy;
    Direction(from, to, &dx, &dy);
    const VgPoint* p = start ? from : to;
    if (s.cap == kVgRound)
        return (start ? VgRoundCapStart : VgRoundCapEnd)(dst, p, dx, dy, s.w, s.ncap, s.u0, s.u1);
    // Example with half width 5 and fringe 1, so w = 5.5 and aa = 1. A square cap sets the edge
    // 4.5 beyond the endpoint, and its fade reaches 5.5. A butt cap sets the edge 0.5 inside the
    // line, so the fade runs from 0.5 inside to 0.5 outside the endpoint.
    const float offset = s.cap == kVgSquare ? s.w - s.aa : -s.aa * 0.5f;
    return (start ? VgButtCapStart : VgButtCapEnd)(dst, p, dx, dy, s.w, offset, s.aa, s.u0, s.u1);
}

VgVertex* StrokePath(VgVertex* dst, const VgPoint* pts, const VgPath& path, const StrokeStyle& s)
{
    VgVertex* first = dst;
    const bool loop = path.closed != 0;
    const VgPoint* p0 = loop ? &pts[path.count - 1] : &pts[0];
    const VgPoint* p1 = loop ? &pts[0] : &pts[1];
    // For an open path, p1 walks pts[1] to pts[count - 2]. After the loop, p0 is pts[count - 2]
    // and p1 is pts[count - 1], the last segment, which the end cap faces along. With two points
    // nothing is walked.
    const int walked = loop ? path.count : path.count - 2;
    if (!loop)
        dst = StrokeCap(dst, p0, p1, s, true);
    for (int j = 0; j < walked; j++) {
        if ((p1->flags & (kVgPtBevel | kVgPtInnerBevel)) != 0) {
            // A non-round join cuts the outside flat only when kVgPtBevel is set. With only the
            // inner bevel flag set, VgBevelJoin mitres the outside.
            dst = s.join == kVgRound ? VgRoundJoin(dst, p0, p1, s.w, s.w, s.u0, s.u1, s.ncap)
                                     : VgBevelJoin(dst, p0, p1, s.w, s.w, s.u0, s.u1);
        } else {
            dst = VgPutVertex(dst, p1->x + p1->dmx * s.w, p1->y + p1->dmy * s.w, s.u0, 1);
            dst = VgPutVertex(dst, p1->x - p1->dmx * s.w, p1->y - p1->dmy * s.w, s.u1, 1);
        }
        p0 = p1++;
    }
    return loop ? CloseStrip(dst, first, s.u0, s.u1) : StrokeCap(dst, p0, p1, s, false);
}

} // namespace

// Capacity grows in steps of 256 and never shrinks: n = 300 gives (300 + 255) & ~255 = 512. nverts
// becomes n even when no growth is needed. On failure the result is null and the old buffer and
// counts stay. Each call returns the same base, so runs written earlier are overwritten.
VgVertex* VgAllocTempVerts(VgContext* ctx, int n)
{
    VgPathCache& cache = ctx->cache;
    if (n > cache.cverts) {
        const int cverts = (n + 0xff) & ~0xff;
        auto* verts = static_cast<VgVertex*>(std::realloc(cache.verts, sizeof(VgVertex) * cverts));
        if (verts == nullptr)
            return nullptr;
        cache.verts = verts;
        cache.cverts = cverts;
    }
    cache.nverts = n;
    return cache.verts;
}

// w is the fringe width, zero without antialiasing. The joins come first because the budget needs
// each path's nbevel. Per path, the fan gets one vertex per point and per bevel plus one. The
// fringe gets two per point, ten per bevel and two for closing.
int VgExpandFill(VgContext* ctx, float w, int lineJoin, float miterLimit)
{
    VgPathCache& cache = ctx->cache;
    const bool fringe = w > 0.0f;
    const float woff = fringe ? ctx->fringeWidth * 0.5f : 0.0f;
    VgCalculateJoins(ctx, w, lineJoin, miterLimit);

    int cverts = 0;
    for (int i = 0; i < cache.npaths; i++) {
        const VgPath& path = cache.paths[i];
        if (!Drawable(path, kVgMinFillPoints))
            continue;
        cverts += path.count + path.nbevel + 1;
        if (fringe)
            cverts += (path.count + path.nbevel * 5 + 1) * 2;
    }
    VgVertex* verts = VgAllocTempVerts(ctx, cverts);
    if (verts == nullptr)
        return 0;

    // One convex path needs no stencil: only the outer half of its fringe is drawn.
    const bool convex = cache.npaths == 1 && cache.paths[0].convex != 0;
    // Example with fringeWidth = w = 1, so woff = 0.5. A convex path gets lw 0.5, rw 0.5 and lu
    // 0.5, so the strip starts on the fan edge. Otherwise lw is 1.5, rw 0.5 and lu 0, and the
    // strip runs from u 0 to 1.
    const float lw = convex ? woff : w + woff;
    const float rw = w - woff;
    const float lu = convex ? 0.5f : 0.0f;
    for (int i = 0; i < cache.npaths; i++) {
        VgPath* path = &cache.paths[i];
        ClearRuns(path);
        if (!Drawable(*path, kVgMinFillPoints))
            continue;
        const VgPoint* pts = &cache.points[path->first];
        path->fill = verts;
        verts = FillFan(verts, pts, path->count, woff);
        path->nfill = static_cast<int>(verts - path->fill);
        if (fringe) {
            path->stroke = verts;
            verts = FillFringe(verts, pts, path->count, lw, rw, lu, 1.0f);
            path->nstroke = static_cast<int>(verts - path->stroke);
        }
    }
    return 1;
}

// w is the half width without the fringe. Without a fringe, u0 and u1 are both 0.5, so every
// vertex reads as centre line. Example: width 10 and fringe 1 give w 5 and style.w 5.5, and the
// joins are worked out against 5.5.
int VgExpandStroke(VgContext* ctx, float w, float fringe, int lineCap, int lineJoin, float miterLimit)
{
    VgPathCache& cache = ctx->cache;
    StrokeStyle style{};
    style.ncap = HalfCircleSegments(w, ctx->tessTol);
    style.u0 = fringe != 0.0f ? 0.0f : 0.5f;
    style.u1 = fringe != 0.0f ? 1.0f : 0.5f;
    style.w = w + fringe * 0.5f;
    style.aa = fringe;
    style.cap = lineCap;
    style.join = lineJoin;
    VgCalculateJoins(ctx, style.w, lineJoin, miterLimit);

    int cverts = 0;
    for (int i = 0; i < cache.npaths; i++) {
        const VgPath& path = cache.paths[i];
        if (!Drawable(path, kVgMinStrokePoints))
            continue;
        if (lineJoin == kVgRound)
            cverts += (path.count + path.nbevel * (style.ncap + 2) + 1) * 2;
        else
            cverts += (path.count + path.nbevel * 5 + 1) * 2;
        // Open paths also budget both caps. A round cap writes 2 * ncap + 2 vertices and a butt or
        // square cap writes 4, so 12 covers the pair.
        if (path.closed == 0)
            cverts += lineCap == kVgRound ? (style.ncap * 2 + 2) * 2 : 12;
    }
    VgVertex* verts = VgAllocTempVerts(ctx, cverts);
    if (verts == nullptr)
        return 0;

    for (int i = 0; i < cache.npaths; i++) {
        VgPath* path = &cache.paths[i];
        ClearRuns(path);
        if (!Drawable(*path, kVgMinStrokePoints))
            continue;
        path->stroke = verts;
        verts = StrokePath(verts, &cache.points[path->first], *path, style);
        path->nstroke = static_cast<int>(verts - path->stroke);
    }
    return 1;
}

} // namespace ikit::igfx
