// The flattened path and the triangle geometry a fill or stroke hands to the back
// end. Plain data, built and read on the painting thread.
#pragma once

#include <cstdint>

namespace ikit::igfx {

// Command codes in the command buffer, stored as floats with their operands.
enum VgCommand : int {
    kVgMoveTo = 0,  // x, y
    kVgLineTo = 1,  // x, y
    kVgBezierTo = 2, // control 1 x, y, control 2 x, y, end x, y
    kVgClose = 3,
    kVgWinding = 4, // direction
};

// Point flags.
enum VgPointFlags : uint8_t {
    kVgPtCorner = 1,
    kVgPtLeft = 2,
    kVgPtBevel = 4,
    kVgPtInnerBevel = 8,
};

struct VgPoint {
    float x, y;
    float dx, dy;   // unit direction to the next point
    float len;      // distance to the next point
    float dmx, dmy; // extrusion vector of the corner
    uint8_t flags;
};

// u runs across a strip (0 left edge, 0.5 centre line, 1 right edge); v along it,
// 0 only where the antialias fade of a cap ends. Fill interiors have (0.5, 1).
struct VgVertex {
    float x, y, u, v;
};

struct VgPath {
    int first;          // index of its first point
    int count;
    uint8_t closed;
    int nbevel;         // corners that need bevel or round geometry
    VgVertex* fill;     // interior, a triangle fan
    int nfill;
    VgVertex* stroke;   // fringe or stroke, a triangle strip
    int nstroke;
    int winding;        // VgWinding
    int convex;         // 1 when every corner turns left
};

// Points and paths last until the next VgBeginPath; the vertices are scratch that
// every fill, stroke and text draw rebuilds.
struct VgPathCache {
    VgPoint* points;
    int npoints;
    int cpoints;
    VgPath* paths;
    int npaths;
    int cpaths;
    VgVertex* verts;
    int nverts;
    int cverts;
    float bounds[4]; // min x, min y, max x, max y
};

} // namespace ikit::igfx
