// A whole redraw tick on a backend that draws nothing: collecting the dirty
// controls, then aligning, optimising and drawing the rects over an editor of
// 85 controls. What remains is the graphics object's own work per frame.

#include <vector>

#include "graphics/bench/bench_timer.h"
#include "graphics/bench/redraw_bench.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/recording_gfx.h"

namespace ikit::igfx {

namespace {
// The recording backend with the calls a frame makes turned into nothing.
class NullGfx : public testing::RecordingGfx {
public:
  using RecordingGfx::RecordingGfx;
  void BeginEditorFrame() override {}
  void EndEditorFrame() override {}
  void PathClear() override {}
  void PathClose() override {}
  void MoveTo(float, float) override {}
  void LineTo(float, float) override {}
  void PathStroke(const FillPattern&, float, const StrokeOptions&, const BlendSpec*) override {}
  void PathFill(const FillPattern&, const FillOptions&, const BlendSpec*) override {}
  void SetTransformMatrix(const TransformMatrix&) override {}
  void SetClipRegion(const IRect&) override {}
};

// A filled, outlined box: about what a button or a label costs in paths.
class Box : public IWidget {
public:
  using IWidget::IWidget;
  void Draw(IGfx& g) override
  {
    g.FillRect(IColour(255, 40, 40, 48), GetRect());
    g.DrawRect(IColour(255, 200, 200, 200), GetRect());
  }
};

struct Editor {
  Editor() : gfx(&delegate)
  {
    gfx.AddControl(new Box({0, 0, 1100, 760}));  // the background
    // 84 more in a 12 x 7 grid of 80 x 90 cells.
    for (int row = 0; row < 7; ++row)
      for (int column = 0; column < 12; ++column) {
        const float x = 30.0f + column * 88.0f, y = 40.0f + row * 100.0f;
        gfx.AddControl(new Box({x, y, x + 80.0f, y + 90.0f}));
      }
  }
  testing::RecordingDelegate delegate;
  NullGfx gfx;
};

double NanosecondsPerTick(Editor& editor, const std::vector<int>& dirtyControls)
{
  RectList rects;
  return BestNanosecondsPerCall(20, 500, [&] {
    for (int index : dirtyControls) editor.gfx.GetControl(index)->MarkDirty(false);
    rects.Clear();
    if (editor.gfx.CollectDirtyRects(rects)) editor.gfx.MarkAllControlsClean();
    editor.gfx.DrawDirtyRects(rects);
  });
}
}  // namespace

void BenchDrawDirtyRects()
{
  Editor editor;
  // Meters, the sweep display and a dragged knob change on a busy tick.
  PrintFigure("Redraw tick, 8 of 85 controls dirty", NanosecondsPerTick(editor, {1, 2, 13, 14, 40, 41, 42, 77}),
              200000.0);
  PrintFigure("Redraw tick, the whole editor dirty", NanosecondsPerTick(editor, {0}), 200000.0);
}

}  // namespace ikit::igfx
