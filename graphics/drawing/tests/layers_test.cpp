// Layers: framebuffers that outlive their layer until the frame is rendered,
// pixels read back bottom row first, layer sizes, drawing through a layer,
// drop shadows and layers of no size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "graphics/drawing/tests/pixels.h"
#include "graphics/drawing/tests/vector_test_gfx.h"
#include "graphics/offscreen_layer.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx::testing {
namespace {

constexpr IColour kRed{255, 255, 0, 0};
constexpr IColour kBlue{255, 0, 0, 255};
constexpr IColour kClear{0, 0, 0, 0};

// Draws the layer's bitmap back into the rectangle it came from, layer.bounds.
void DrawLayerBack(IGfx& g, const OffscreenLayer& layer)
{
  g.DrawBitmapRegion(BitmapHandle(layer.bitmap.get(), "layer", 1, false), layer.bounds, 0, 0, nullptr);
}

// Pixels keep bytes as R, G, B, A, while IColour takes alpha first. Opaque red bytes 255,0,0,255
// therefore become IColour(255,255,0,0), equal to kRed.
IColour ColourAt(const Pixels& pixels, int x, int y)
{
  const uint8_t* p = pixels.At(x, y);
  return IColour(p[3], p[0], p[1], p[2]);
}

TEST(LayerFramebuffers, ALayerDestroyedMidFrameKeepsItsFramebufferUntilTheFrameIsRendered)
{
  using IsFramebufferFn = GLboolean(APIENTRY*)(GLuint);
  VectorTestGfx g(60, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  // glIsFramebuffer is looked up through wglGetProcAddress, which works here because Ready() means
  // the test context is current.
  const auto isFramebuffer = reinterpret_cast<IsFramebufferFn>(reinterpret_cast<void*>(wglGetProcAddress("glIsFramebuffer")));
  ASSERT_NE(isFramebuffer, nullptr);
  GLuint framebuffer = 0;
  g.DrawFrame([&](IGfx& d) {
    d.BeginOffscreenLayer(nullptr, IRect(10.0f, 10.0f, 30.0f, 30.0f));
    d.FillRect(kRed, IRect(10.0f, 10.0f, 30.0f, 30.0f));
    std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    ASSERT_TRUE(layer && IGfxVector::Bitmap::FramebufferOf(layer->bitmap.get()));
    framebuffer = IGfxVector::Bitmap::FramebufferOf(layer->bitmap.get())->fbo;
    DrawLayerBack(d, *layer);
    // The layer is dropped while its draw is still queued. Its framebuffer must stay alive inside
    // the frame and be gone once DrawFrame has rendered.
    layer.reset();
    EXPECT_TRUE(isFramebuffer(framebuffer));
  });
  EXPECT_FALSE(isFramebuffer(framebuffer));
  // The draw queued before the layer went still found its pixels.
  EXPECT_EQ(ColourAt(ReadWindow(g), 20, 20), kRed);
}

TEST(LayerFramebuffers, PixelsAreReadBackBottomRowFirst)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  // The buffer starts at 4096 bytes, so the size check below shows the read resized it to exactly
  // 10 x 10 x 4 = 400.
  HeapBuffer pixels(4096);
  g.DrawFrame([&](IGfx& d) {
    d.BeginOffscreenLayer(nullptr, IRect(0.0f, 0.0f, 10.0f, 10.0f));
    d.FillRect(kRed, IRect(0.0f, 0.0f, 10.0f, 5.0f));
    d.FillRect(kBlue, IRect(0.0f, 5.0f, 10.0f, 10.0f));
    const std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    d.GetLayerBitmapData(*layer, pixels);
  });
  ASSERT_EQ(pixels.Size(), 10 * 10 * 4);
  const auto* bytes = static_cast<const uint8_t*>(pixels.Data());
  // Blue fills y 5..10, the bottom of the layer, so blue as the first pixel shows the bottom row
  // comes first. The last pixel, at the top right, is red.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[2], 255);
  EXPECT_EQ(bytes[3], 255);
  const uint8_t* last = bytes + pixels.Size() - 4;
  EXPECT_EQ(last[0], 255);
  EXPECT_EQ(last[2], 0);
}

TEST(LayerFramebuffers, ALayerTakesTheDevicePixelsOfItsRoundedUpSize)
{
  VectorTestGfx g(40, 40, 1.5f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([&](IGfx& d) {
    d.BeginOffscreenLayer(nullptr, IRect(0.0f, 0.0f, 10.3f, 10.0f));
    const std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    ASSERT_TRUE(layer && layer->bitmap);
    // Expected: the width 10.3 rounds up to 11 units, and 11 x 1.5 = 16.5 rounds up to 17 pixels;
    // the height 10 x 1.5 gives exactly 15.
    EXPECT_EQ(layer->bitmap->Width(), 17);
    EXPECT_EQ(layer->bitmap->Height(), 15);
  });
}

// Shapes whose edges fall between pixels, some translucent.
void DrawShapes(IGfx& d, float dx)
{
  // dx shifts every shape horizontally, so the same scene can be drawn twice side by side.
  d.FillCircle(IColour(128, 200, 40, 40), 20.3f + dx, 20.7f, 12.2f);
  d.DrawLine(IColour(255, 20, 120, 220), 6.0f + dx, 34.0f, 37.3f + dx, 8.6f, nullptr, 1.7f);
  d.FillRoundRect(IColour(200, 30, 200, 60), IRect(24.2f + dx, 22.1f, 38.9f + dx, 37.4f), 4.0f);
}

TEST(LayerFramebuffers, DrawingThroughALayerAtDrawScaleOneAndAHalfMatchesDrawingDirectly)
{
  // The same shapes drawn directly on the left and through a layer on the right,
  // 50 units (75 pixels) apart.
  VectorTestGfx g(100, 44, 1.5f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([](IGfx& d) {
    DrawShapes(d, 0.0f);
    d.BeginOffscreenLayer(nullptr, IRect(50.0f, 0.0f, 100.0f, 44.0f));
    DrawShapes(d, 50.0f);
    const std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    DrawLayerBack(d, *layer);
  });
  const Pixels pixels = ReadWindow(g);
  int worst = 0;
  // Each pixel of the left 75 columns is compared with the one 75 to its right; no channel may
  // differ by more than 1.
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < 75; ++x)
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(pixels.At(x, y)[c] - pixels.At(x + 75, y)[c]));
  EXPECT_LE(worst, 1);
  // Ink past column 75 shows the layer was really drawn back, so the match is not two empty
  // halves.
  EXPECT_GT(pixels.InkBox().right, 75);
}

class ShadowTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShadowTest, AHardShadowLiesBehindTheContentInTheOffsetBand)
{
  const bool keepContent = GetParam();
  VectorTestGfx g(60, 60, 1.0f);
  ASSERT_TRUE(g.Ready());
  ShadowSpec shadow;
  shadow.pattern = FillPattern(kBlue);
  shadow.offsetX = 4.0f;
  shadow.offsetY = 4.0f;
  // With keepContent false only the shadow is left: points on the square read blue where the
  // shadow lies beneath and clear elsewhere.
  shadow.keepContent = keepContent;
  g.DrawFrame([&](IGfx& d) {
    d.BeginOffscreenLayer(nullptr, IRect(10.0f, 10.0f, 50.0f, 50.0f));
    d.FillRect(kRed, IRect(20.0f, 20.0f, 40.0f, 40.0f));
    const std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    d.ApplyShadowBlur(*layer, shadow);
    DrawLayerBack(d, *layer);
  });
  const Pixels pixels = ReadWindow(g);
  // The square covers 20..40; its shadow, offset by 4, covers 24..44. The band is where only the
  // shadow shows, and (46, 46) lies beyond it.
  const struct {
    int x, y;
    IColour kept, erased;
  } cases[] = {
      {22, 22, kRed, kClear},   // the square alone
      {30, 30, kRed, kBlue},    // the square over its shadow
      {42, 42, kBlue, kBlue},   // the band
      {41, 30, kBlue, kBlue},
      {30, 41, kBlue, kBlue},
      {21, 42, kClear, kClear}, // left of the band
      {42, 21, kClear, kClear}, // above it
      {46, 46, kClear, kClear}, // past it
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColourAt(pixels, c.x, c.y), keepContent ? c.kept : c.erased) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(KeepContent, ShadowTest, ::testing::Bool());

TEST(LayerFramebuffers, ALayerOfNoSizeIsHarmless)
{
  VectorTestGfx g(40, 40, 1.0f);
  ASSERT_TRUE(g.Ready());
  g.DrawFrame([](IGfx& d) {
    // The layer's rect has zero width and height, so nothing drawn inside it, text included, may
    // reach the window.
    d.BeginOffscreenLayer(nullptr, IRect(5.0f, 5.0f, 5.0f, 5.0f));
    d.FillRect(kRed, IRect(0.0f, 0.0f, 40.0f, 40.0f));
    d.DrawTextBox(ITextStyle(), "nowhere", IRect(0.0f, 0.0f, 40.0f, 40.0f));
    const std::unique_ptr<OffscreenLayer> layer = d.EndOffscreenLayer();
    ASSERT_TRUE(layer && layer->bitmap);
    // Image id 0 and width 0 mean no texture was made for the layer.
    EXPECT_EQ(layer->bitmap->ImageId(), 0);
    EXPECT_EQ(layer->bitmap->Width(), 0);
    ShadowSpec shadow;
    shadow.blurSize = 3.0f;
    // Blurring and drawing back the empty layer must leave the frame untouched as well.
    d.ApplyShadowBlur(*layer, shadow);
    DrawLayerBack(d, *layer);
    // Drawing after the layer ends must reach the window again. The red fill made inside the layer
    // must not show at (30, 30).
    d.FillRect(kBlue, IRect(10.0f, 10.0f, 20.0f, 20.0f));
  });
  const Pixels pixels = ReadWindow(g);
  EXPECT_EQ(ColourAt(pixels, 15, 15), kBlue);
  EXPECT_EQ(ColourAt(pixels, 30, 30), kClear);
}

}  // namespace
}  // namespace ikit::igfx::testing
