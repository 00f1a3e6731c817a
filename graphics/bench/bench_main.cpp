// Timings of the work every redraw tick does. Run under wine; prints ns per call.

#include "graphics/bench/redraw_bench.h"

int main()
{
  ikit::igfx::BenchOptimizeRectList();
  ikit::igfx::BenchDrawDirtyRects();
  return 0;
}
