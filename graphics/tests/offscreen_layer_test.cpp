/*
 * Tests offscreen layers on a DrawingFixture whose graphics object records each backend call as a
 * text line. It covers beginning and ending a layer, pushing and popping layers on a stack,
 * clipping inside a layer, and blurring a layer's pixels for a shadow. Push and pop each reset the
 * transform to the identity and set the clip to the new top, or to the current clip when the stack
 * is empty. The tests check those recorded calls and the transform left afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/offscreen_layer.h"
#include "graphics/shadow_blur.h"
#include "graphics/tests/drawing_recorder.h"

namespace ikit::igfx::testing {
namespace {

using Lines = std::vector<std::string>;

// Recorded form of the identity transform, which pushes and pops set around the clip.
const std::string kIdentity = "SetTransformMatrix(1,0,0,1,0,0)";

TEST(OffscreenLayers, BeginRoundsTheLogicalSizeUpBeforeScaling)
{
    DrawingFixture f(1.5f);
    // The logical width 10.3 rounds up to 11, and 11 x 1.5 = 16.5 becomes 17 device pixels; the
    // height is 10 x 1.5 = 15.
    f.gfx.BeginOffscreenLayer(nullptr, IRect(0, 0, 10.3f, 10), true);
    EXPECT_EQ(f.gfx.calls.front(), "CreateFramebufferBitmap(17,15,1,1.5,1)");
    std::unique_ptr<OffscreenLayer> layer = f.gfx.EndOffscreenLayer();
    ASSERT_TRUE(layer);
    EXPECT_NEAR(layer->bounds.right, 10.666667f, 1e-5f);
    EXPECT_EQ(layer->bounds.left, 0.0f);
    EXPECT_EQ(layer->bounds.bottom, 10.0f);
    // A layer begun with no control keeps no control and empty control bounds.
    EXPECT_EQ(layer->control, nullptr);
    EXPECT_TRUE(layer->controlBounds.IsEmpty());
    ASSERT_TRUE(layer->bitmap);
    EXPECT_EQ(layer->bitmap->Width(), 17);
    // Ending the layer takes it off the stack, leaving depth 0.
    EXPECT_EQ(f.gfx.LayerDepth(), 0);
}

TEST(OffscreenLayers, PushDrawsIntoTheLayerUnderTheIdentity)
{
    DrawingFixture f;
    // The translation is set before the push so the test can see the push drop it.
    f.gfx.PathTransformTranslate(5, 5);
    f.gfx.Clear();
    OffscreenLayer layer(nullptr, nullptr, IRect(), IRect(10, 20, 30, 40));
    f.gfx.PushOffscreenLayer(&layer);
    EXPECT_EQ(f.gfx.calls, (Lines{"UpdateLayer()", kIdentity, kIdentity, "SetClipRegion(10,20,30,40)", kIdentity,
                                  "PathClear()"}));
    EXPECT_EQ(f.gfx.GetTransform(), TransformMatrix());
    EXPECT_EQ(f.gfx.PopOffscreenLayer(), &layer);
}

TEST(OffscreenLayers, PopOnAnEmptyStackStillResets)
{
    DrawingFixture f;
    f.gfx.SetCurrentClip(IRect(1, 2, 3, 4));
    f.gfx.PathTransformRotate(90);
    f.gfx.Clear();
    // With no layer to pop the reset still runs, and the clip comes from SetCurrentClip.
    EXPECT_EQ(f.gfx.PopOffscreenLayer(), nullptr);
    EXPECT_EQ(f.gfx.calls, (Lines{"UpdateLayer()", kIdentity, kIdentity, "SetClipRegion(1,2,3,4)", kIdentity,
                                  "PathClear()"}));
    EXPECT_FALSE(f.gfx.EndOffscreenLayer());
}

TEST(OffscreenLayers, PopReturnsToTheLayerBelow)
{
    DrawingFixture f;
    OffscreenLayer lower(nullptr, nullptr, IRect(), IRect(0, 0, 50, 50));
    OffscreenLayer upper(nullptr, nullptr, IRect(), IRect(10, 10, 20, 20));
    f.gfx.PushOffscreenLayer(&lower);
    f.gfx.PushOffscreenLayer(&upper);
    f.gfx.Clear();
    EXPECT_EQ(f.gfx.PopOffscreenLayer(), &upper);
    // Popping the upper layer clips to the lower layer's bounds again.
    EXPECT_EQ(f.gfx.CallsStartingWith("SetClipRegion"), (Lines{"SetClipRegion(0,0,50,50)"}));
    EXPECT_EQ(f.gfx.PopOffscreenLayer(), &lower);
}

struct ClipCase {
    IRect rect;
    IRect clip;
};

TEST(OffscreenLayers, ClipStaysWithinTheLayerAndKeepsTheTransform)
{
    // The layer covers (10,10)-(30,30), and each rect is intersected with it.
    const ClipCase cases[] = {
        {{15, 15, 50, 50}, {15, 15, 30, 30}},
        {{40, 40, 60, 60}, {0, 0, 0, 0}},  // outside the layer: nothing is drawn
        {{0, 0, 0, 0}, {10, 10, 30, 30}},  // no rect: the whole layer
    };
    for (const ClipCase& c : cases) {
        DrawingFixture f;
        OffscreenLayer layer(nullptr, nullptr, IRect(), IRect(10, 10, 30, 30));
        f.gfx.PushOffscreenLayer(&layer);
        f.gfx.PathTransformScale(2, 2);
        f.gfx.Clear();
        f.gfx.ClipToLayerRect(c.rect);
        EXPECT_EQ(f.gfx.lastClip, c.clip) << c.rect.left;
        // The clip is set under the identity, and the 2x scale is put back last.
        EXPECT_EQ(f.gfx.calls.front(), kIdentity);
        EXPECT_EQ(f.gfx.calls.back(), "SetTransformMatrix(2,0,0,2,0,0)");
        f.gfx.PopOffscreenLayer();
    }
}

TEST(OffscreenLayers, ShadowBlursAtTheBitmapsDeviceScale)
{
    DrawingFixture f(1.5f);
    // The bitmap is 6 pixels wide (4 x 1.5), but the blur radius also takes this separate bitmap
    // scale.
    f.gfx.layerBitmapScale = 2.0f;
    f.gfx.BeginOffscreenLayer(nullptr, IRect(0, 0, 4, 4));
    std::unique_ptr<OffscreenLayer> layer = f.gfx.EndOffscreenLayer();
    ASSERT_TRUE(layer && layer->bitmap);
    const int w = layer->bitmap->Width(), h = layer->bitmap->Height();
    ASSERT_EQ(w, 6);
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
    // Sets one pixel at row 2, column 3, in the last of its four bytes: offset (2 x 6 + 3) x 4 + 3
    // = 63.
    pixels[(size_t(2) * w + 3) * 4 + 3] = 255;
    f.gfx.layerPixels = pixels;

    ShadowSpec shadow;
    shadow.blurSize = 1.0f;  // 1.5 x 2 x 1 = 3 device pixels
    f.gfx.ApplyShadowBlur(*layer, shadow);
    // The same blur run on the test's own copy must equal the mask the graphics object produced,
    // and the shadow is drawn once.
    ASSERT_TRUE(BlurLayerAlpha(pixels.data(), int(pixels.size()), w, h, 3.0f, 3, true));
    EXPECT_EQ(f.gfx.shadowMask, pixels);
    EXPECT_EQ(f.gfx.CallsStartingWith("DrawLayerShadow"), (Lines{"DrawLayerShadow(1)"}));
}

TEST(OffscreenLayers, NoPixelsNoShadow)
{
    DrawingFixture f;
    f.gfx.BeginOffscreenLayer(nullptr, IRect(0, 0, 4, 4));
    std::unique_ptr<OffscreenLayer> layer = f.gfx.EndOffscreenLayer();
    ASSERT_TRUE(layer);
    f.gfx.Clear();
    ShadowSpec shadow;
    shadow.blurSize = 2.0f;
    f.gfx.ApplyShadowBlur(*layer, shadow);
    // With no pixels given, the only call is the read of the bitmap data: no mask and no shadow
    // draw.
    EXPECT_EQ(f.gfx.calls, (Lines{"GetLayerBitmapData()"}));
}

}  // namespace
}  // namespace ikit::igfx::testing
