/*
 * Sets up the fixture for the OpenGL tests and reads frames back. SetUp makes sure a GL context
 * exists, creates a renderer context, and binds a 64 x 64 layer framebuffer with a frame already
 * begun. NextFrame clears that target and starts a new frame, and EndFrame renders what was
 * queued, reads the pixels back and checks for GL errors. TearDown unbinds the target and frees it
 * along with the context. ReadFrame copies colour and stencil out of the bound framebuffer, saves
 * the colour, and flips the rows so that index 0 is the top row.
 */
#include "graphics/vector/tests/gl/gl_test_frame.h"

#include <algorithm>

#include "graphics/tests/test_frame_png.h"
#include "graphics/vector/tests/gl/gl_test_window.h"

namespace ikit::igfx::testing {

int FramePixels::CountAlpha(int value) const
{
  int count = 0;
  // Alpha is every fourth byte, starting at index 3.
  for (size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] == value;
  return count;
}

FramePixels ReadFrame()
{
  std::vector<uint8_t> rgba(kFrameSize * kFrameSize * 4);
  std::vector<uint8_t> stencil(kFrameSize * kFrameSize);
  // Alignment 1 makes GL pack rows with no padding, which matches the tightly sized buffers.
  gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gGL.ReadPixels(0, 0, kFrameSize, kFrameSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  gGL.ReadPixels(0, 0, kFrameSize, kFrameSize, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, stencil.data());
  SaveTestFrame(TestFrameName(), rgba.data(), kFrameSize, kFrameSize, true);
  FramePixels frame;
  frame.rgba.resize(rgba.size());
  frame.stencil.resize(stencil.size());
  for (int y = 0; y < kFrameSize; ++y) {
    // GL hands rows back bottom first, so row y of the result is GL row 63 - y.
    const int from = kFrameSize - 1 - y;
    std::copy_n(&rgba[from * kFrameSize * 4], kFrameSize * 4, &frame.rgba[y * kFrameSize * 4]);
    std::copy_n(&stencil[from * kFrameSize], kFrameSize, &frame.stencil[y * kFrameSize]);
  }
  return frame;
}

void GLFrameTest::SetUp()
{
  ASSERT_TRUE(EnsureGLContext());
  ctx = GL2CreateContext(kGL2Antialias);
  ASSERT_NE(ctx, nullptr);
  target = BeginTarget();
  ASSERT_NE(target, nullptr);
}

LayerFramebuffer* GLFrameTest::BeginTarget()
{
  LayerFramebuffer* fb = CreateLayerFramebuffer(ctx, kFrameSize, kFrameSize, 0);
  if (!fb) return nullptr;
  BindLayerFramebuffer(fb);
  gGL.Viewport(0, 0, kFrameSize, kFrameSize);
  VgBeginFrame(ctx, kFrameSize, kFrameSize, 1.0f);
  return fb;
}

void GLFrameTest::NextFrame()
{
  // Clearing the stencil as well as the colour keeps one frame's fill marks out of the next frame.
  gGL.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  VgBeginFrame(ctx, kFrameSize, kFrameSize, 1.0f);
}

FramePixels GLFrameTest::EndFrame()
{
  VgEndFrame(ctx);
  FramePixels frame = ReadFrame();
  // This is an EXPECT, so a GL error is reported but the frame is still returned for the pixel
  // checks.
  EXPECT_EQ(gGL.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  return frame;
}

void GLFrameTest::TearDown()
{
  BindLayerFramebuffer(nullptr);
  DeleteLayerFramebuffer(target);
  VgDelete(ctx);
  EXPECT_EQ(gGL.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace ikit::igfx::testing
