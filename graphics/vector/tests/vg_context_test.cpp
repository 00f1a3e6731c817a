// Creation and deletion against the back end, frames, images and what bad input gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "graphics/vector/tests/vg_test_context.h"

namespace ikit::igfx {
namespace {

// VgCreate must call the back end's create once and make one 512 x 512 alpha texture as font image
// 0, with one state on the stack. VgDelete destroys the back end once and deletes just that
// texture.
TEST(VgCreate, MakesTheBackEndAndTheFirstFontImage)
{
    RecordingBackend backend;
    VgContext* ctx = VgCreate(backend.Record());
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(backend.creates, 1);
    ASSERT_EQ(backend.textures.size(), 1u);
    const RecordedTexture& font = backend.textures[0];
    EXPECT_EQ(font.type, kVgTextureAlpha);
    EXPECT_EQ(font.width, 512);
    EXPECT_EQ(font.height, 512);
    EXPECT_EQ(ctx->fontImages[0], font.image);
    EXPECT_EQ(ctx->fontImageIdx, 0);
    EXPECT_NE(ctx->fontAtlas, nullptr);
    EXPECT_EQ(ctx->nstates, 1);

    VgDelete(ctx);
    EXPECT_EQ(backend.destroys, 1);
    EXPECT_EQ(backend.deletedTextures, std::vector<int>{font.image});
    EXPECT_TRUE(backend.textures.empty());
    // A null context must be accepted.
    VgDelete(nullptr);
}

struct CreateFailure {
    const char* name;
    bool failCreate;
    bool failTextures;
};

class VgCreateFailure : public ::testing::TestWithParam<CreateFailure> {};

// Whichever step fails, VgCreate returns null, destroys the back end exactly once and leaves no
// texture alive.
TEST_P(VgCreateFailure, GivesNullAndDeletesTheBackEndOnce)
{
    RecordingBackend backend;
    backend.failCreate = GetParam().failCreate;
    backend.failTextures = GetParam().failTextures;
    EXPECT_EQ(VgCreate(backend.Record()), nullptr);
    EXPECT_EQ(backend.destroys, 1);
    EXPECT_TRUE(backend.textures.empty());
}

// The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Steps, VgCreateFailure,
                         ::testing::Values(CreateFailure{"BackEnd", true, false},
                                           CreateFailure{"FontImage", false, true}),
                         [](const auto& info) { return info.param.name; });

using FrameTest = VgContextTest;

TEST_F(FrameTest, FrameSetsTolerancesAndTheViewport)
{
    // At ratio 2 the fringe width and the tessellation tolerance halve from their ratio-1 values:
    // 1 becomes 0.5 and 0.25 becomes 0.125. The viewport receives width, height and ratio.
    VgBeginFrame(ctx, 300, 150, 2);
    EXPECT_EQ(backend.viewport[0], 300.0f);
    EXPECT_EQ(backend.viewport[1], 150.0f);
    EXPECT_EQ(backend.viewport[2], 2.0f);
    EXPECT_EQ(ctx->devicePxRatio, 2.0f);
    EXPECT_EQ(ctx->fringeWidth, 0.5f);
    EXPECT_EQ(ctx->tessTol, 0.125f);
    EXPECT_EQ(ctx->distTol, 0.005f);
    VgEndFrame(ctx);
    // Ending the frame flushes the back end once.
    EXPECT_EQ(backend.flushes, 1);
}

class BadRatioTest : public VgContextTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadRatioTest, CountsAsOne)
{
    // A valid frame comes first, so the checks show the bad ratio resetting the values rather than
    // leaving those of ratio 2.
    VgBeginFrame(ctx, 300, 150, 2);
    VgBeginFrame(ctx, 300, 150, GetParam());
    EXPECT_EQ(backend.viewport[2], 1.0f);
    EXPECT_EQ(ctx->devicePxRatio, 1.0f);
    EXPECT_EQ(ctx->fringeWidth, 1.0f);
    EXPECT_EQ(ctx->tessTol, 0.25f);
    // Drawing still gives finite geometry.
    VgArc(ctx, 50, 50, 20, 0, 3, kVgClockwise);
    VgStroke(ctx);
    ASSERT_EQ(backend.draws.size(), 1u);
    for (const VgVertex& v : backend.draws[0].paths[0].stroke)
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

// Zero, negative, NaN and infinite ratios must each count as 1.
INSTANTIATE_TEST_SUITE_P(Ratios, BadRatioTest,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

// A 2 x 2 RGBA PNG: red, half-transparent green, blue, transparent white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
    0x1f, 0x08, 0x1b, 0x18, 0x80, 0x34, 0x08, 0x30, 0x00, 0x00, 0x43, 0xd3, 0x08, 0x79, 0xc9, 0x15,
    0x1c, 0x0f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

using ImageTest = VgContextTest;

TEST_F(ImageTest, DecodedBytesBecomeAnRgbaTexture)
{
    // The PNG is decoded and its flags reach the back end unchanged.
    const int image = VgCreateImageMem(ctx, kVgImageRepeatX, kPng.data(), static_cast<int>(kPng.size()));
    ASSERT_NE(image, 0);
    const RecordedTexture& t = backend.textures.back();
    EXPECT_EQ(t.image, image);
    EXPECT_EQ(t.type, kVgTextureRGBA);
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.height, 2);
    EXPECT_EQ(t.flags, kVgImageRepeatX);
    // Pixels arrive in row order with straight alpha. The half-transparent green stays 0, 255, 0,
    // 128, and the transparent white keeps its colour.
    EXPECT_EQ(t.pixels,
              (std::vector<uint8_t>{255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 0}));

    int w = 0, h = 0;
    // The size comes back through the context as the decoded 2 x 2.
    VgImageSize(ctx, image, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    VgDeleteImage(ctx, image);
    EXPECT_EQ(backend.deletedTextures.back(), image);
}

TEST_F(ImageTest, RgbaImageWithOrWithoutPixels)
{
    const uint8_t pixels[4 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_NE(VgCreateImageRGBA(ctx, 3, 1, 0, pixels), 0);
    EXPECT_EQ(backend.textures.back().pixels, std::vector<uint8_t>(pixels, pixels + 12));
    // Null pixels still make a texture of the RGBA type.
    EXPECT_NE(VgCreateImageRGBA(ctx, 4, 4, kVgImageNearest, nullptr), 0);
    EXPECT_EQ(backend.textures.back().type, kVgTextureRGBA);
}

TEST_F(ImageTest, BadImagesGiveZeroAndMakeNoTexture)
{
    const uint8_t pixels[16] = {};
    // The first 50 bytes of a valid PNG, and 200 bytes that are no image, must both fail to
    // decode.
    const std::vector<uint8_t> cut(kPng.begin(), kPng.begin() + 50);
    const std::vector<uint8_t> junk(200, 0x5a);
    const size_t before = backend.textures.size();

    EXPECT_EQ(VgCreateImageRGBA(ctx, 0, 2, 0, pixels), 0);
    EXPECT_EQ(VgCreateImageRGBA(ctx, 2, -1, 0, pixels), 0);
    EXPECT_EQ(VgCreateImageMem(ctx, 0, nullptr, 78), 0);
    EXPECT_EQ(VgCreateImageMem(ctx, 0, kPng.data(), 0), 0);
    EXPECT_EQ(VgCreateImageMem(ctx, 0, kPng.data(), -5), 0);
    EXPECT_EQ(VgCreateImageMem(ctx, 0, cut.data(), static_cast<int>(cut.size())), 0);
    EXPECT_EQ(VgCreateImageMem(ctx, 0, junk.data(), static_cast<int>(junk.size())), 0);
    EXPECT_EQ(VgCreateImageFile(ctx, nullptr, 0), 0);
    EXPECT_EQ(VgCreateImageFile(ctx, "no such folder/no such image.png", 0), 0);
    // None of the bad inputs may reach the back end as a texture.
    EXPECT_EQ(backend.textures.size(), before);
}

TEST_F(ImageTest, FailingBackEndGivesZero)
{
    backend.failTextures = true;
    // A back end that refuses textures makes an otherwise valid decode return 0.
    EXPECT_EQ(VgCreateImageMem(ctx, 0, kPng.data(), static_cast<int>(kPng.size())), 0);
}

using ShortPathTest = VgContextTest;

TEST_F(ShortPathTest, DrawsWithNothingToShowMakeNoBackEndCall)
{
    // With no points yet, fill and stroke have nothing to draw. A lone move-to adds a point that
    // still draws nothing.
    VgFill(ctx);
    VgStroke(ctx);
    VgMoveTo(ctx, 5, 5);
    VgFill(ctx);
    VgStroke(ctx);
    VgBeginPath(ctx);
    // Height 0: two points, a line with no inside.
    VgRect(ctx, 10, 10, 20, 0);
    VgFill(ctx);
    EXPECT_TRUE(backend.draws.empty());
    // Its stroke is still a line.
    VgStroke(ctx);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_FALSE(backend.draws[0].paths[0].stroke.empty());
}

TEST_F(ShortPathTest, LonePointsBesideShapesAreLeftOut)
{
    // These make three subpaths: a lone point, the rectangle, and a line of two points.
    VgMoveTo(ctx, 5, 5);
    VgRect(ctx, 10, 10, 20, 20);
    VgMoveTo(ctx, 60, 60);
    VgLineTo(ctx, 80, 60);
    VgFill(ctx);
    VgStroke(ctx);

    ASSERT_EQ(backend.draws.size(), 2u);
    const RecordedDraw& fill = backend.draws[0];
    // The fill keeps one entry per subpath. The point and the line yield no fill, and the
    // rectangle yields 4 fill vertices.
    ASSERT_EQ(fill.paths.size(), 3u);
    EXPECT_TRUE(fill.paths[0].fill.empty() && fill.paths[0].stroke.empty());
    EXPECT_EQ(fill.paths[1].fill.size(), 4u);
    EXPECT_TRUE(fill.paths[2].fill.empty() && fill.paths[2].stroke.empty());
    // Beside other paths the rectangle takes the full fringe, not the convex half.
    EXPECT_EQ(fill.paths[1].stroke[0].u, 0.0f);

    const RecordedDraw& stroke = backend.draws[1];
    EXPECT_TRUE(stroke.paths[0].stroke.empty());
    EXPECT_FALSE(stroke.paths[1].stroke.empty());
    // In the stroke the lone point still gives nothing, while the line's stroke has 8 vertices.
    EXPECT_EQ(stroke.paths[2].stroke.size(), 8u);
}

} // namespace
} // namespace ikit::igfx
