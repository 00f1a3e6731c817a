// Path commands into the command buffer, flattening into polylines, and the fill
// and stroke geometry built from them in the context's path cache. Painting
// thread only.
#pragma once

#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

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
