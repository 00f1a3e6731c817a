// OptimizeRectList on a busy redraw tick: 64 overlapping control rects over
// the whole editor.

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "graphics/bench/bench_timer.h"
#include "graphics/bench/redraw_bench.h"
#include "graphics/rect_list.h"

namespace ikit::igfx {

void BenchOptimizeRectList()
{
  constexpr float kEditorWidth = 1100.0f;
  constexpr float kEditorHeight = 760.0f;
  // A fixed seed gives the same 64 rects on each run, so figures stay comparable across builds.
  std::mt19937 random(760);
  std::uniform_real_distribution<float> x(0.0f, kEditorWidth), y(0.0f, kEditorHeight), size(20.0f, 240.0f);
  std::vector<IRect> dirty;
  for (int i = 0; i < 64; ++i) {
    const float left = std::floor(x(random)), top = std::floor(y(random));
    // Left and top are floored to whole pixels, and right and bottom are clamped to the editor.
    // For example, left 1050 with size 120 gives right min(1100, 1170) = 1100.
    dirty.push_back({left, top, std::min(kEditorWidth, left + std::floor(size(random))),
                     std::min(kEditorHeight, top + std::floor(size(random)))});
  }

  RectList rects;
  // The list is rebuilt inside each timed call, so every call starts from the same 64 rects. The
  // best of 20 batches of 200 calls is kept.
  const double ns = BestNanosecondsPerCall(20, 200, [&] {
    rects.Clear();
    for (const IRect& r : dirty) rects.Add(r);
    OptimizeRectList(rects);
  });
  PrintFigure("OptimizeRectList, 64 overlapping rects over 1100 x 760", ns, 300000.0);
}

}  // namespace ikit::igfx
