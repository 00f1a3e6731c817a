// Renderer benchmark: an editor-like frame at 1650 x 1140 pixels (1100 x 760 at
// screen scale 1.5) drawn the way the editor draws it: into an off-screen main
// framebuffer, then that framebuffer blitted to the window, glFinish included.
// Prints figures; it is not a test. Run under wine (see README.md).
#include <algorithm>
#include <cstdio>
#include <vector>

#include "graphics/vector/bench/bench_scene.h"
#include "graphics/vector/gl2_backend.h"
#include "graphics/vector/layer_framebuffer.h"
#include "graphics/vector/tests/font_atlas_test_font.h"
#include "graphics/vector/tests/gl/gl_test_window.h"
#include "graphics/vector/vg_text.h"

using namespace ikit::igfx;

namespace {

// Pixel size of the frame: 1100 x 1.5 = 1650 by 760 x 1.5 = 1140; the casts are exact because both
// products are whole numbers.
constexpr float kScale = 1.5f;
constexpr int kPixelWidth = static_cast<int>(bench::kSceneWidth * kScale);
constexpr int kPixelHeight = static_cast<int>(bench::kSceneHeight * kScale);
// Number of frames each timed loop keeps, so each Summarise call gets 100 samples.
constexpr int kWarmFrames = 100;

// Milliseconds from the Windows performance counter; only differences between two calls carry
// meaning.
double Now()
{
  // The counter frequency is read once, on the first call, and reused by every later call.
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The editor-side state the GL benchmark loops share; it is filled in by main and released at its
// end.
struct Editor {
  VgContext* ctx = nullptr;
  LayerFramebuffer* main = nullptr;
  int font = -1;
};

// Drawing goes to the off-screen main framebuffer, never to the window: the viewport covers its
// full 1650 x 1140 pixels.
void BeginMain(Editor& e)
{
  BindLayerFramebuffer(e.main);
  gGL.Viewport(0, 0, kPixelWidth, kPixelHeight);
  // The context works in scene units (1100 x 760), and kScale maps them to the framebuffer's
  // pixels.
  VgBeginFrame(e.ctx, bench::kSceneWidth, bench::kSceneHeight, kScale);
}

// glFinish makes the timing include the GPU's work on the framebuffer, not just the queuing of
// commands.
void EndMain(Editor& e)
{
  VgEndFrame(e.ctx);
  gGL.Finish();
}

// The copy the editor makes.
void CopyToWindow(Editor& e)
{
  // Copies the main framebuffer to the window; the glFinish after it means the measured time ends
  // only when the GPU has finished the copy.
  BlitLayerFramebuffer(*e.main, kPixelWidth, kPixelHeight);
  gGL.Finish();
}

// One complete editor frame, timed from binding the framebuffer to the finished window copy.
double FullFrame(Editor& e, int frame)
{
  const double start = Now();
  BeginMain(e);
  bench::DrawScene(e.ctx, e.font, frame);
  // EndMain is not used here, so no glFinish runs between drawing and copying; the glFinish in
  // CopyToWindow waits for both, and the time covers draw and copy together.
  VgEndFrame(e.ctx);
  CopyToWindow(e);
  return Now() - start;
}

struct Figures {
  double median, p95;
};

// The vector is taken by value because sorting reorders it. With 100 samples the median is element
// 50 and the 95th percentile is element 95 of the sorted copy.
Figures Summarise(std::vector<double> times)
{
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[(times.size() * 95) / 100]};
}

// A back end that takes everything and draws nothing, for the processor side.
struct NullBackend {
  // Width and height of each texture, indexed by texture id; slot 0 is unused because ids start at
  // 1.
  int sizes[64][2] = {};
  // Next id to hand out; ids 1..63 fit the table.
  int next = 1;
};

// Builds a back end whose draw calls do nothing, so that timing covers only path and text
// processing in the context.
VgBackend NullRecord(NullBackend* b)
{
  VgBackend r = {};
  r.userPtr = b;
  r.edgeAntiAlias = 1;
  r.create = [](void*) { return 1; };
  // Records the size so that textureSize can answer later; once ids reach 64 it returns 0, the
  // usual failure value for a texture id.
  r.createTexture = [](void* u, int, int w, int h, int, const uint8_t*) {
    auto* b = static_cast<NullBackend*>(u);
    if (b->next >= 64) return 0;
    b->sizes[b->next][0] = w;
    b->sizes[b->next][1] = h;
    return b->next++;
  };
  r.deleteTexture = [](void*, int) { return 1; };
  r.updateTexture = [](void*, int, int, int, int, int, const uint8_t*) { return 1; };
  r.textureSize = [](void* u, int image, int* w, int* h) {
    auto* b = static_cast<NullBackend*>(u);
    // Rejects 0, negative values and ids never handed out; for example, with next == 3, image 3
    // gives 0.
    if (image <= 0 || image >= b->next) return 0;
    *w = b->sizes[image][0];
    *h = b->sizes[image][1];
    return 1;
  };
  r.viewport = [](void*, float, float, float) {};
  r.cancel = [](void*) {};
  r.flush = [](void*) {};
  r.fill = [](void*, const VgPaint*, VgCompositeOperation, const VgScissorState*, float, const float*,
              const VgPath*, int) {};
  r.stroke = [](void*, const VgPaint*, VgCompositeOperation, const VgScissorState*, float, float, const VgPath*,
                int) {};
  r.triangles = [](void*, const VgPaint*, VgCompositeOperation, const VgScissorState*, const VgVertex*, int,
                   float) {};
  r.destroy = [](void*) {};
  return r;
}

// Uses its own context on the null back end, separate from the GL one, and runs 105 frames,
// keeping the last 100.
Figures ProcessorSide(const std::vector<unsigned char>& fontBytes)
{
  NullBackend backend;
  VgContext* ctx = VgCreate(NullRecord(&backend));
  // A failed context gives zeros instead of figures.
  if (!ctx) return {0, 0};
  const int font = VgCreateFontMem(ctx, "Roboto", fontBytes.data(), static_cast<int>(fontBytes.size()), 0, 0);
  std::vector<double> times;
  for (int frame = 0; frame < kWarmFrames + 5; ++frame) {
    const double start = Now();
    VgBeginFrame(ctx, bench::kSceneWidth, bench::kSceneHeight, kScale);
    bench::DrawScene(ctx, font, frame);
    VgEndFrame(ctx);
    // The first 5 frames are dropped so that one-time work such as glyph rasterisation stays out
    // of the figures.
    if (frame >= 5) times.push_back(Now() - start);
  }
  VgDelete(ctx);
  return Summarise(times);
}

}  // namespace

int main()
{
  // An empty byte vector means the font could not be loaded; without it there is no text to draw.
  const std::vector<unsigned char>& fontBytes = test::TestFontBytes();
  if (fontBytes.empty()) {
    std::printf("cannot read the font %s\n", QUILLORN_TEST_FONT);
    return 1;
  }
  // The window has the frame's pixel size, so the blit copies the framebuffer 1:1.
  if (!testing::OpenGLWindow(kPixelWidth, kPixelHeight, true)) {
    std::printf("no OpenGL context\n");
    return 1;
  }
  std::printf("renderer: %s, frame %d x %d pixels (scale %.1f), copied to the window by glBlitFramebuffer\n",
              reinterpret_cast<const char*>(gGL.GetString(GL_RENDERER)), kPixelWidth, kPixelHeight, kScale);

  Editor e;
  // The time covers creating the context, registering the font and creating the main framebuffer.
  const double created = Now();
  e.ctx = GL2CreateContext(kGL2Antialias);
  if (!e.ctx) return 1;
  e.font = VgCreateFontMem(e.ctx, "Roboto", fontBytes.data(), static_cast<int>(fontBytes.size()), 0, 0);
  e.main = CreateLayerFramebuffer(e.ctx, kPixelWidth, kPixelHeight, 0);
  if (!e.main) return 1;
  const double contextTime = Now() - created;
  // The first draw with the new context is timed on its own and kept out of the warm figures.
  const double cold = FullFrame(e, 0);
  std::printf("context and main framebuffer: %7.2f ms\n", contextTime);
  std::printf("cold first frame:             %7.2f ms (target < 400)\n", cold);

  std::vector<double> full;
  // Frames 1..100, so the scene keeps moving after the cold frame 0.
  for (int frame = 1; frame <= kWarmFrames; ++frame) full.push_back(FullFrame(e, frame));
  const Figures warm = Summarise(full);
  std::printf("full frame, %d warm:         median %6.2f ms, 95th percentile %6.2f ms (target <= 33)\n",
              kWarmFrames, warm.median, warm.p95);

  // The drawing and the window copy are measured apart: the drawing ends at EndMain's glFinish and
  // the copy at CopyToWindow's.
  std::vector<double> knobPart, copyPart;
  for (int frame = 0; frame < kWarmFrames; ++frame) {
    const double start = Now();
    BeginMain(e);
    bench::DrawOneKnob(e.ctx, frame);
    EndMain(e);
    const double drawn = Now();
    CopyToWindow(e);
    knobPart.push_back(drawn - start);
    copyPart.push_back(Now() - drawn);
  }
  const Figures knob = Summarise(knobPart);
  const Figures copy = Summarise(copyPart);
  std::printf("one-knob frame, framebuffer:  median %6.2f ms, 95th percentile %6.2f ms (target <= 5)\n",
              knob.median, knob.p95);
  std::printf("one-knob frame, window copy:  median %6.2f ms, 95th percentile %6.2f ms\n", copy.median,
              copy.p95);

  // Runs after the GL figures on a context of its own, so it does not disturb the GL measurements.
  const Figures cpu = ProcessorSide(fontBytes);
  std::printf("processor side (null back end): median %6.2f ms, 95th percentile %6.2f ms (target <= 3)\n",
              cpu.median, cpu.p95);

  // Unbinds the main framebuffer before it is deleted.
  BindLayerFramebuffer(nullptr);
  DeleteLayerFramebuffer(e.main);
  VgDelete(e.ctx);
  // glGetError returns one recorded error code, printed in hex.
  const GLenum error = gGL.GetError();
  if (error != GL_NO_ERROR) std::printf("GL error %04x\n", error);
  return 0;
}
