// Frames: the main framebuffer keeps what earlier frames drew outside the dirty
// regions, the window shows it exactly and upright, a new main framebuffer
// starts cleared, and without a renderer nothing is drawn.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx::testing {
namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr IColour kRed{255, 255, 0, 0};
constexpr IColour kBlue{255, 0, 0, 255};

// A control covering the editor that fills itself with its colour. Test thread.
class PaintControl : public IWidget {
public:
  PaintControl() : IWidget(IRect(0.0f, 0.0f, kWidth, kHeight)) {}
  void Draw(IGfx& g) override { g.FillRect(colour, GetRect()); }
  IColour colour;
};

::testing::AssertionResult HasColour(const Pixels& pixels, float x, float y, float scale, const IColour& colour)
{
  const uint8_t* p = pixels.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
  if (p[0] == colour.R && p[1] == colour.G && p[2] == colour.B && p[3] == colour.A)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int{p[0]} << "," << int{p[1]} << ","
                                       << int{p[2]} << "," << int{p[3]};
}

// Draw scale and screen scale.
class FramesTest : public ::testing::TestWithParam<std::pair<float, float>> {
protected:
  VectorTestGfx g{kWidth, kHeight, GetParam().first, GetParam().second};
  const float scale = GetParam().first * GetParam().second;
};

TEST_P(FramesTest, OnlyDirtyRegionsAreRedrawnAndTheWindowShowsTheMainFramebuffer)
{
  ASSERT_TRUE(g.Ready());
  auto* painter = new PaintControl;
  ASSERT_NE(g.AddControl(painter), nullptr);

  painter->colour = kRed;
  RectList first;
  first.Add(IRect(10.0f, 10.0f, 40.0f, 30.0f));
  g.DrawDirtyRects(first);
  painter->colour = kBlue;
  RectList second;
  second.Add(IRect(30.0f, 20.0f, 70.0f, 60.0f));
  g.DrawDirtyRects(second);

  const Pixels window = ReadWindow(g);
  EXPECT_TRUE(window == ReadMainFramebuffer(g));
  // The first frame's red survives outside the second region; red at the top left means upright.
  EXPECT_TRUE(HasColour(window, 15.0f, 15.0f, scale, kRed));
  EXPECT_TRUE(HasColour(window, 35.0f, 25.0f, scale, kBlue));
  EXPECT_TRUE(HasColour(window, 60.0f, 50.0f, scale, kBlue));
  EXPECT_TRUE(HasColour(window, 80.0f, 10.0f, scale, IColour(0, 0, 0, 0)));
  EXPECT_TRUE(HasColour(window, 15.0f, 50.0f, scale, IColour(0, 0, 0, 0)));
}

// An opaque background under translucent shapes whose edges fall between pixels. Test thread.
class SceneControl : public IWidget {
public:
  SceneControl() : IWidget(IRect(0.0f, 0.0f, kWidth, kHeight)) {}
  void Draw(IGfx& g) override
  {
    g.FillRect(IColour(255, 30, 30, 40), GetRect());
    g.FillCircle(IColour(140, 220, 60, 30), 31.3f, 27.8f, 19.6f);
    g.DrawLine(IColour(200, 40, 160, 250), 3.2f, 71.9f, 96.4f, 4.7f, nullptr, 2.3f);
    g.FillRoundRect(IColour(120, 90, 230, 90), IRect(22.6f, 30.2f, 77.1f, 66.9f), 7.5f);
  }
};

TEST_P(FramesTest, RedrawingADirtyRegionGivesTheSamePixelsAsAFullFrame)
{
  ASSERT_TRUE(g.Ready());
  ASSERT_NE(g.AddControl(new SceneControl), nullptr);
  RectList all;
  all.Add(IRect(0.0f, 0.0f, kWidth, kHeight));
  g.DrawDirtyRects(all);
  const Pixels full = ReadWindow(g);
  RectList parts;
  parts.Add(IRect(13.3f, 7.7f, 41.2f, 33.9f));
  parts.Add(IRect(50.5f, 40.1f, 90.0f, 79.0f));
  g.DrawDirtyRects(parts);
  EXPECT_TRUE(ReadWindow(g) == full);
}

INSTANTIATE_TEST_SUITE_P(Scales, FramesTest,
                         ::testing::Values(std::pair{1.0f, 1.0f}, std::pair{1.5f, 1.0f}, std::pair{1.0f, 1.5f}));

TEST(FrameScale, AFillAtDrawScaleOneAndAHalfCoversExactlyItsPixels)
{
  VectorTestGfx g(kWidth, kHeight, 1.5f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([](IGfx& d) { d.FillRect(kRed, IRect(10.0f, 10.0f, 20.0f, 20.0f)); });
  const Pixels pixels = ReadWindow(g);
  const Pixels::Box box = pixels.InkBox(1);
  EXPECT_EQ(box.left, 15);
  EXPECT_EQ(box.top, 15);
  EXPECT_EQ(box.right, 29);
  EXPECT_EQ(box.bottom, 29);
  EXPECT_EQ(pixels.InkBox(255).left, 15);
  EXPECT_EQ(pixels.InkBox(255).bottom, 29);
}

// GL calls seen while the main framebuffer is made, passed on to the real ones. Test thread.
struct ClearLog {
  static inline GLFunctions real;
  static inline GLuint bound = 0;
  static inline bool scissor = false;
  static inline float clearColour[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
  struct Clear {
    GLuint framebuffer;
    GLbitfield mask;
    bool scissor;
    bool transparent;
  };
  static inline std::vector<Clear> clears;

  ClearLog()
  {
    real = gGL;
    clears.clear();
    gGL.BindFramebuffer = [](GLenum target, GLuint framebuffer) {
      bound = framebuffer;
      real.BindFramebuffer(target, framebuffer);
    };
    gGL.Enable = [](GLenum cap) {
      if (cap == GL_SCISSOR_TEST) scissor = true;
      real.Enable(cap);
    };
    gGL.Disable = [](GLenum cap) {
      if (cap == GL_SCISSOR_TEST) scissor = false;
      real.Disable(cap);
    };
    gGL.ClearColor = [](GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
      clearColour[0] = r, clearColour[1] = g, clearColour[2] = b, clearColour[3] = a;
      real.ClearColor(r, g, b, a);
    };
    gGL.Clear = [](GLbitfield mask) {
      const bool transparent = !clearColour[0] && !clearColour[1] && !clearColour[2] && !clearColour[3];
      clears.push_back({bound, mask, scissor, transparent});
      real.Clear(mask);
    };
  }
  ~ClearLog() { gGL = real; }
};

TEST(MainFramebuffer, ANewOneIsClearedOnceWhenMade)
{
  VectorTestGfx g(kWidth, kHeight, 1.0f);
  ASSERT_TRUE(g.Ready());
  // A frame leaves the scissor test and a clip behind, as a real editor does.
  g.DrawFrame([](IGfx& d) { d.FillRect(kRed, IRect(10.0f, 10.0f, 20.0f, 20.0f)); });
  {
    ClearLog log;
    g.ResizeEditor(kWidth, kHeight, 1.25f, false);
    ASSERT_NE(g.MainFramebuffer(), nullptr);
    int cleared = 0;
    for (const ClearLog::Clear& clear : ClearLog::clears) {
      if (clear.framebuffer != g.MainFramebuffer()->fbo) continue;
      const GLbitfield both = GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
      EXPECT_EQ(clear.mask & both, both);
      EXPECT_FALSE(clear.scissor);
      EXPECT_TRUE(clear.transparent);
      ++cleared;
    }
    EXPECT_EQ(cleared, 1);
  }
}

TEST(NoRenderer, FramesAndDrawingDoNothing)
{
  // An object whose view never opened: no context, no main framebuffer.
  class Unopened : public VectorTestGfx {
  public:
    Unopened() : VectorTestGfx(kWidth, kHeight, 1.0f) { OnViewDestroyed(); }
  } g;
  ASSERT_TRUE(g.Surface().Ready());
  ASSERT_EQ(g.Context(), nullptr);
  BindLayerFramebuffer(nullptr);
  gGL.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gGL.Clear(GL_COLOR_BUFFER_BIT);
  g.DrawFrame([](IGfx& d) {
    d.FillRect(kRed, IRect(0.0f, 0.0f, kWidth, kHeight));
    d.DrawDottedLine(kRed, 0.0f, 5.0f, kWidth, 5.0f, nullptr, 2.0f, 4.0f);
  });
  EXPECT_FALSE(g.FrameInProgress());
  EXPECT_EQ(ReadWindow(g).InkBox(1).left, -1);
}

}  // namespace
}  // namespace ikit::igfx::testing
