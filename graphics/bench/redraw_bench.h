#pragma once
// The redraw benchmarks, each printing its figure.

namespace ikit::igfx {

void BenchOptimizeRectList();
void BenchDrawDirtyRects();

}  // namespace ikit::igfx
