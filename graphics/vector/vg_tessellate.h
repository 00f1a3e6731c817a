// Path commands into the command buffer, flattening into polylines, and the fill
// and stroke geometry built from them in the context's path cache. Painting
// thread only.
#pragma once

#include <cmath>

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

// A stored command code; anything that is not one counts as unknown (-1).
inline int VgCommandCode(float stored)
{
    return stored >= 0.0f && stored <= 4.0f ? static_cast<int>(stored) : -1;
}

// Floats a command takes, code included; an unknown code takes one.
inline int VgCommandSize(int code)
{
    switch (code) {
    case kVgMoveTo:
    case kVgLineTo: return 3;
    case kVgBezierTo: return 7;
    case kVgWinding: return 2;
    default: return 1;
    }
}

// A count of segments from a float, never out of [lo, hi] (NaN gives lo), so that
// degenerate sizes cannot overflow the conversion.
inline int VgClampToInt(float v, int lo, int hi)
{
    if (!(v >= static_cast<float>(lo)))
        return lo;
    if (v >= static_cast<float>(hi))
        return hi;
    return static_cast<int>(v);
}

// Scales (x, y) to unit length unless it is (nearly) zero; returns the length.
inline float VgNormalize(float* x, float* y)
{
    const float d = std::sqrt(*x * *x + *y * *y);
    if (d > 1e-6f) {
        *x /= d;
        *y /= d;
    }
    return d;
}

// Appends a block of commands, transformed by the current transform; a block
// that does not fit into the grown buffer is dropped.
void VgAppendCommands(VgContext* ctx, const float* vals, int nvals);

// Builds the cache's paths and points from the command buffer, once per path.
void VgFlattenPaths(VgContext* ctx);
void VgAddPoint(VgContext* ctx, float x, float y, int flags);
void VgTessellateBezier(VgContext* ctx, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4, int level, int flags);
void VgCalculateJoins(VgContext* ctx, float w, int lineJoin, float miterLimit);

// Room for n vertices in the cache, or null when the array cannot grow.
VgVertex* VgAllocTempVerts(VgContext* ctx, int n);

// Fill interiors and fringes (w > 0) of paths with at least three points, or the
// stroke strips of paths with at least two; the others get empty runs.
// 0 when the vertex array cannot grow.
int VgExpandFill(VgContext* ctx, float w, int lineJoin, float miterLimit);
int VgExpandStroke(VgContext* ctx, float w, float fringe, int lineCap, int lineJoin, float miterLimit);

// Smallest point counts a fill and a stroke draw.
inline constexpr int kVgMinFillPoints = 3;
inline constexpr int kVgMinStrokePoints = 2;

} // namespace ikit::igfx
