// Drawing backend benchmark: the editor-like scene at 1100 x 760 editor units
// and draw scale 1.5 (1650 x 1140 pixels), drawn through the graphics object's
// redraw into the main framebuffer and over the window. Times a full repaint
// and a steady frame (only the meters dirty), glFinish included, and the copy
// of the main framebuffer to the window on each road: the blit, and the
// textured rectangle that multisampled windows take. Prints figures; it is
// not a test. Run under wine (see README.md).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "graphics/drawing/bench/editor_scene.h"
#include "graphics/drawing/tests/gl_window_surface.h"
#include "graphics/drawing/tests/vector_test_gfx.h"
#include "graphics/drawing/window_copy.h"
#include "graphics/steady_clock_ms.h"
#include "graphics/vector/gl_functions.h"
#include "graphics/vector/layer_framebuffer.h"

using namespace ikit::igfx;

namespace {

constexpr float kDrawScale = 1.5f;
constexpr int kWarmUps = 10;
constexpr int kFrames = 60;

struct Figures {
  double median, p95;
};

Figures Summarise(std::vector<double> times)
{
  const auto at = [&](size_t rank) {
    std::nth_element(times.begin(), times.begin() + rank, times.end());
    return times[rank];
  };
  return {at(times.size() / 2), at(times.size() * 95 / 100)};
}

// Splits a frame where the window is bound to receive the main framebuffer:
// everything queued for the main framebuffer is finished first. Bench thread.
struct WindowSplit {
  static inline GLFunctions real;
  static inline const IGfxVector* graphics = nullptr;
  static inline double at = 0.0;

  explicit WindowSplit(const IGfxVector& g)
  {
    real = gGL;
    graphics = &g;
    gGL.BindFramebuffer = [](GLenum target, GLuint framebuffer) {
      // The first bind of the window in a frame; the copy binds it once more.
      if (framebuffer == 0 && graphics->FrameInProgress() && at == 0.0) {
        real.Finish();
        at = SteadyClockMs();
      }
      real.BindFramebuffer(target, framebuffer);
    };
  }
  ~WindowSplit() { gGL = real; }
};

struct Frame {
  double total;
  double window;  // the part after the main framebuffer was finished (0 unless split)
  double swap;
};

Frame DrawFrame(testing::VectorTestGfx& g, const std::function<void()>& dirty)
{
  dirty();
  RectList rects;
  WindowSplit::at = 0.0;
  const double start = SteadyClockMs();
  g.CollectDirtyRects(rects);
  g.MarkAllControlsClean();
  g.DrawDirtyRects(rects);
  gGL.Finish();
  const double end = SteadyClockMs();
  g.Surface().Swap();
  const double swapped = SteadyClockMs();
  return {end - start, WindowSplit::at > 0.0 ? end - WindowSplit::at : 0.0, swapped - end};
}

void Report(const char* what, testing::VectorTestGfx& g, const std::function<void()>& dirty, double target)
{
  for (int i = 0; i < kWarmUps; ++i) DrawFrame(g, dirty);
  std::vector<double> totals, swaps;
  for (int i = 0; i < kFrames; ++i) {
    const Frame frame = DrawFrame(g, dirty);
    totals.push_back(frame.total);
    swaps.push_back(frame.swap);
  }
  std::vector<double> mains, windows;
  {
    const WindowSplit split(g);
    for (int i = 0; i < kFrames; ++i) {
      const Frame frame = DrawFrame(g, dirty);
      mains.push_back(frame.total - frame.window);
      windows.push_back(frame.window);
    }
  }
  const Figures total = Summarise(totals), main = Summarise(mains), window = Summarise(windows),
                swap = Summarise(swaps);
  std::printf("%s: median %6.2f ms, 95th percentile %6.2f ms (target <= %.0f)\n", what, total.median, total.p95,
              target);
  std::printf("  main framebuffer part  median %6.2f ms, 95th percentile %6.2f ms\n", main.median, main.p95);
  std::printf("  window refresh part    median %6.2f ms, 95th percentile %6.2f ms\n", window.median, window.p95);
  std::printf("  swap (not in the frame) median %6.2f ms\n", swap.median);
}

// One road of the copy to the window alone, each copy finished before the next.
Figures TimeCopies(const std::function<void()>& copy)
{
  // The first textured copy also compiles its program.
  for (int i = 0; i < kWarmUps; ++i) copy();
  gGL.Finish();
  std::vector<double> times;
  for (int i = 0; i < kFrames; ++i) {
    const double start = SteadyClockMs();
    copy();
    gGL.Finish();
    times.push_back(SteadyClockMs() - start);
  }
  return Summarise(times);
}

void ReportCopy(const char* what, const Figures& figures)
{
  std::printf("  %-40s median %6.2f ms, 95th percentile %6.2f ms\n", what, figures.median, figures.p95);
}

// The main framebuffer of the scene onto the window by either road; then the
// textured rectangle onto a window with a 4-sample pixel format, where drivers
// refuse the blit.
void ReportCopies(const testing::VectorTestGfx& g)
{
  const int width = g.PixelWidth(), height = g.PixelHeight();
  std::printf("main framebuffer to the window, %d x %d pixels:\n", width, height);
  const LayerFramebuffer& frame = *g.MainFramebuffer();
  ReportCopy("framebuffer blit", TimeCopies([&] { BlitLayerFramebuffer(frame, width, height); }));
  WindowCopy textured;
  ReportCopy("textured rectangle", TimeCopies([&] { textured.DrawTextured(frame, width, height); }));
  textured.Release();

  const testing::GLWindowSurface multisampled(16, 16, testing::MultisampledPixelFormat());
  if (!multisampled.Ready()) {
    std::printf("  no multisampled window format offered\n");
    return;
  }
  const testing::VectorTestGfx sampled(bench::kSceneWidth, bench::kSceneHeight, kDrawScale);
  if (!sampled.Ready()) return;
  WindowCopy onSamples;
  ReportCopy("textured rectangle, 4-sample window",
             TimeCopies([&] { onSamples.DrawTextured(*sampled.MainFramebuffer(), width, height); }));
  onSamples.Release();
}

}  // namespace

int main()
{
  const double created = SteadyClockMs();
  testing::VectorTestGfx g(bench::kSceneWidth, bench::kSceneHeight, kDrawScale);
  if (!g.Ready() || !g.AddTestFont("Roboto-Regular")) {
    std::printf("no OpenGL window, renderer or font\n");
    return 1;
  }
  const double opened = SteadyClockMs() - created;
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("renderer: %s, LP_NUM_THREADS %s\n", reinterpret_cast<const char*>(gGL.GetString(GL_RENDERER)),
              threads ? threads : "unset (Mesa's default)");
  std::printf("editor %d x %d at draw scale %.1f: %d x %d pixels; %d frames after %d warm-ups\n", bench::kSceneWidth,
              bench::kSceneHeight, kDrawScale, g.PixelWidth(), g.PixelHeight(), kFrames, kWarmUps);
  std::printf("window, renderer and main framebuffer: %.2f ms\n", opened);

  const std::vector<IWidget*> meters = bench::AddEditorScene(g);
  const auto everything = [&] { g.MarkAllControlsDirty(); };
  std::printf("first frame (shaders, glyphs): %.2f ms\n", DrawFrame(g, everything).total);
  Report("full repaint", g, everything, 40.0);
  int step = 0;
  Report("steady frame, meters only", g, [&] { bench::StepMeters(meters, ++step); }, 12.0);
  ReportCopies(g);
  return 0;
}
