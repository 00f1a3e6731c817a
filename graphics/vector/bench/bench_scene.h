#pragma once
// An editor-like scene for the renderer benchmark, in editor units of
// 1100 x 760: background, panels with shadows, knobs, labels, a sweep curve
// and meters. Bench thread only.

#include "graphics/vector/vg_context.h"

namespace ikit::igfx::bench {

inline constexpr float kSceneWidth = 1100.0f;
inline constexpr float kSceneHeight = 760.0f;
inline constexpr int kKnobs = 40;

// The whole scene; `frame` moves the knob values and the curve a little.
void DrawScene(VgContext* ctx, int font, int frame);

// One knob with the panel piece behind it, as a dirty-region redraw does.
void DrawOneKnob(VgContext* ctx, int frame);

}  // namespace ikit::igfx::bench
