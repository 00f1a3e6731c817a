#pragma once
// An editor-like scene of controls at 1100 x 760 editor units for the drawing
// benchmark: gradient background, six rounded panels (two with box shadows),
// 24 knobs, about 2,500 glyphs of labels and text boxes, a 240-point polyline
// with cubic curves, four meters, a dotted rect and a badge drawn through a
// shadowed layer. Bench thread only.

#include <vector>

#include "graphics/igfx.h"

namespace ikit::igfx::bench {

inline constexpr int kSceneWidth = 1100;
inline constexpr int kSceneHeight = 760;

// Adds the scene's controls to the graphics object and returns the meters,
// which a steady frame redraws alone.
std::vector<IWidget*> AddEditorScene(IGfx& g);

// Moves each meter to a new level and marks it dirty.
void StepMeters(const std::vector<IWidget*>& meters, int frame);

}  // namespace ikit::igfx::bench
