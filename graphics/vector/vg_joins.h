// Corner and end geometry of fringe and stroke strips. Each writes its vertices
// at dst and returns the position after them. Painting thread only.
#pragma once

#include "graphics/vector/vg_geometry.h"

namespace ikit::igfx {

inline VgVertex* VgPutVertex(VgVertex* dst, float x, float y, float u, float v)
{
    *dst = {x, y, u, v};
    return dst + 1;
}

// Joins at p1, coming from p0: lw and rw are the extents left and right of the
// points, lu and ru the u of those edges. At most 10 vertices.
VgVertex* VgBevelJoin(VgVertex* dst, const VgPoint* p0, const VgPoint* p1, float lw, float rw, float lu, float ru);
// At most 2 * ncap + 4 vertices.
VgVertex* VgRoundJoin(VgVertex* dst, const VgPoint* p0, const VgPoint* p1, float lw, float rw, float lu, float ru,
                      int ncap);

// Caps at p in the unit direction (dx, dy) of the stroke, half width w; the
// antialias fade of a butt or square cap runs over aa beyond the offset end.
VgVertex* VgButtCapStart(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, float offset, float aa,
                         float u0, float u1);
VgVertex* VgButtCapEnd(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, float offset, float aa, float u0,
                       float u1);
// 2 * ncap + 2 vertices each.
VgVertex* VgRoundCapStart(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, int ncap, float u0, float u1);
VgVertex* VgRoundCapEnd(VgVertex* dst, const VgPoint* p, float dx, float dy, float w, int ncap, float u0, float u1);

} // namespace ikit::igfx
