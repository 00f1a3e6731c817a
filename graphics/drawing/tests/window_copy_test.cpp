// The main framebuffer reaches the window with the blit's pixels on every road:
// the blit, the textured rectangle a multisampled window takes from the start,
// and the textured rectangle a failed blit hands over to; the frames after
// each copy still draw right.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/drawing/tests/gl_window_surface.h"
#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr float kDrawScale = 1.25f;

// Opaque, translucent and transparent pixels with edges between pixels, and
// text; it moves on every frame, and new glyphs reach the font atlas after a
// copy. Test thread.
class SceneControl : public IWidget {
public:
  SceneControl() : IWidget(IRect(0.0f, 0.0f, kWidth, kHeight)) {}
  void Draw(IGfx& g) override
  {
    g.FillRect(IColour(255, 30, 30, 40), IRect(0.0f, 0.0f, kWidth, 60.0f));
    g.FillCircle(IColour(140, 220, 60, 30), 31.3f + shift, 27.8f, 19.6f);
    g.DrawLine(IColour(200, 40, 160, 250), 3.2f, 71.9f, 96.4f, 4.7f + shift, nullptr, 2.3f);
    g.FillRoundRect(IColour(120, 90, 230, 90), IRect(22.6f, 30.2f, 77.1f - shift, 76.9f), 7.5f);
    const char* const words[] = {"Aq", "Wz", "Kg"};
    const char* word = words[frame % 3];
    g.DrawText(ITextStyle(), word, IRect(15.0f, 10.0f, 40.0f, 30.0f));
    g.DrawText(ITextStyle(), word, IRect(55.0f, 45.0f, 88.0f, 70.0f));
    // Keeps its pixels, but leaves blend factors that would blank a copy that blends.
    const BlendSpec keep{kBlendDstIn, 1.0f};
    g.FillRect(IColour(255, 0, 0, 0), IRect(40.0f, 10.0f, 60.0f, 20.0f), &keep);
  }
  float shift = 0.0f;
  int frame = 0;
};

// The whole editor, then two dirty regions (each frame leaves its region's
// viewport behind): the window after each frame, checked against the main
// framebuffer.
std::vector<Pixels> DrawFrames(VectorTestGfx& g)
{
  EXPECT_TRUE(g.AddTestFont("Roboto-Regular"));
  auto* scene = new SceneControl;
  EXPECT_NE(g.AddControl(scene), nullptr);
  const IRect regions[] = {IRect(0.0f, 0.0f, kWidth, kHeight), IRect(13.3f, 7.7f, 41.2f, 33.9f),
                           IRect(50.5f, 40.1f, 90.0f, 79.0f)};
  std::vector<Pixels> windows;
  for (const IRect& region : regions) {
    RectList rects;
    rects.Add(region);
    g.DrawDirtyRects(rects);
    windows.push_back(ReadWindow(g));
    EXPECT_TRUE(windows.back() == ReadMainFramebuffer(g)) << "frame " << windows.size();
    scene->shift += 3.7f;
    ++scene->frame;
  }
  return windows;
}

// The frames as the blit shows them on a single-sampled window.
const std::vector<Pixels>& BlitFrames()
{
  static const std::vector<Pixels> frames = [] {
    VectorTestGfx g(kWidth, kHeight, kDrawScale);
    return g.Ready() ? DrawFrames(g) : std::vector<Pixels>{};
  }();
  return frames;
}

void ExpectSameFrames(const std::vector<Pixels>& frames)
{
  ASSERT_FALSE(BlitFrames().empty());
  ASSERT_EQ(frames.size(), BlitFrames().size());
  for (size_t i = 0; i < frames.size(); ++i) EXPECT_TRUE(frames[i] == BlitFrames()[i]) << "frame " << i + 1;
}

// Counts blits and, when told to, makes them fail as drivers do into a
// multisampled window; the rest goes to the real calls. Test thread.
struct BlitLog {
  static inline GLFunctions real;
  static inline int blits = 0;
  static inline bool failing = false;
  static inline GLenum pending = GL_NO_ERROR;

  explicit BlitLog(bool fail)
  {
    real = gGL;
    blits = 0;
    failing = fail;
    pending = GL_NO_ERROR;
    gGL.BlitFramebuffer = [](GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                             GLbitfield mask, GLenum filter) {
      ++blits;
      if (failing)
        pending = GL_INVALID_OPERATION;
      else
        real.BlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
    };
    gGL.GetError = [] {
      const GLenum error = pending;
      pending = GL_NO_ERROR;
      return error != GL_NO_ERROR ? error : real.GetError();
    };
  }
  ~BlitLog() { gGL = real; }
};

TEST(WindowCopy, AMultisampledWindowGetsTheTexturedRectangleFromTheFirstFrame)
{
  ASSERT_FALSE(BlitFrames().empty());
  // Its context draws the editor's window, which takes its pixel format.
  const GLWindowSurface multisampled(16, 16, MultisampledPixelFormat());
  if (!multisampled.Ready()) GTEST_SKIP() << "no multisampled window format here; the failed blit covers the road";
  VectorTestGfx g(kWidth, kHeight, kDrawScale);
  ASSERT_TRUE(g.Ready());
  BindLayerFramebuffer(nullptr);
  GLint sampleBuffers = 0;
  gGL.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  ASSERT_GT(sampleBuffers, 0);

  const BlitLog log(false);
  ExpectSameFrames(DrawFrames(g));
  EXPECT_EQ(BlitLog::blits, 0);
}

struct BlitCase {
  const char* name;
  bool blitFails;
  bool errorBefore;  // an earlier call's error waits when the first blit is checked
  int blits;         // of three frames
};

class FirstBlit : public ::testing::TestWithParam<BlitCase> {};

TEST_P(FirstBlit, DecidesTheRoadOnceAndTheWindowShowsTheBlitsPixels)
{
  ASSERT_FALSE(BlitFrames().empty());
  VectorTestGfx g(kWidth, kHeight, kDrawScale);
  ASSERT_TRUE(g.Ready());
  const BlitLog log(GetParam().blitFails);
  if (GetParam().errorBefore) gGL.Enable(0);  // GL_INVALID_ENUM
  ExpectSameFrames(DrawFrames(g));
  EXPECT_EQ(BlitLog::blits, GetParam().blits);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstBlit,
                         ::testing::Values(BlitCase{"Fails", true, false, 1},
                                           BlitCase{"FailsAfterAnError", true, true, 1},
                                           BlitCase{"WorksAfterAnError", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ikit::igfx::testing
