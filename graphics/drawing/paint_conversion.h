#pragma once
// How the graphics core's colours, blends and fill patterns become the
// renderer's colours, blend factors and paints. Pure functions, any thread.

#include "graphics/blend_spec.h"
#include "graphics/fill_pattern.h"
#include "graphics/icolour.h"
#include "graphics/vector/vg_types.h"

namespace ikit::igfx {

// Each component over 255, the alpha also times the blend's weight (1 without a blend).
VgColor RendererColour(const IColour& colour, const BlendSpec* blend);

// The (source, destination) factors of the blend's mode, source over without a
// blend; false for a mode outside 0..9, which leaves the compositing as it was.
bool CompositeFactors(const BlendSpec* blend, int& source, int& destination);

// A gradient paint from the first to the last stop of a linear or radial
// pattern. False when the pattern has no stops (nothing is to be drawn). A
// transform that cannot be inverted, or a gradient that does not come out
// finite, gives the last stop as a solid paint, so no NaN reaches the shader.
bool PatternToPaint(const FillPattern& pattern, const BlendSpec* blend, VgPaint& paint);

}  // namespace ikit::igfx
