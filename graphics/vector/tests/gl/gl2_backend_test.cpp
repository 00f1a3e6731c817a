// The OpenGL 2 back end's own behaviour: GL traffic, image ids, texture
// updates, shader failures, framebuffer creation.
#include "graphics/vector/tests/gl/gl_test_frame.h"
#include "graphics/vector/tests/gl/gl_test_window.h"

#include <cstring>
#include <string>

namespace ikit::igfx::testing {
namespace {

using GL2BackendTest = GLFrameTest;

// gGLCalls counts calls made through the wrappers, and gRealGL holds the table they forward to.
int gGLCalls = 0;
GLFunctions gRealGL;

// Defines one wrapper per GL entry point: it counts the call, then forwards the same arguments to
// the saved table.
#define IKIT_GL_COUNTING(ret, name, params, args) \
  ret APIENTRY Counting##name params              \
  {                                               \
    ++gGLCalls;                                   \
    return gRealGL.name args;                     \
  }
IKIT_GL_FUNCTIONS(IKIT_GL_COUNTING)
#undef IKIT_GL_COUNTING

// Routes every GL call through a counter while it lives.
class CountGLCalls {
public:
  // Saves the live table before swapping in the wrappers, so forwarding reaches the real
  // functions. Because the state is global, only one instance may exist at a time.
  CountGLCalls()
  {
    gRealGL = gGL;
    gGLCalls = 0;
#define IKIT_GL_WRAP(ret, name, params, args) gGL.name = Counting##name;
    IKIT_GL_FUNCTIONS(IKIT_GL_WRAP)
#undef IKIT_GL_WRAP
  }
  ~CountGLCalls() { gGL = gRealGL; }
};

TEST_F(GL2BackendTest, EmptyFrameMakesNoGLCall)
{
  VgBeginPath(ctx);
  VgRect(ctx, 1, 1, 5, 5);
  VgFill(ctx);
  VgEndFrame(ctx);
  // Counting begins after a frame that drew a rectangle, so only the empty frame that follows is
  // measured.
  CountGLCalls counting;
  VgBeginFrame(ctx, kFrameSize, kFrameSize, 1.0f);
  VgEndFrame(ctx);
  EXPECT_EQ(gGLCalls, 0);
}

TEST_F(GL2BackendTest, ImageIdsAreNeverReused)
{
  const uint8_t pixels[4] = {1, 2, 3, 4};
  const int first = VgCreateImageRGBA(ctx, 1, 1, 0, pixels);
  VgDeleteImage(ctx, first);
  const int second = VgCreateImageRGBA(ctx, 1, 1, 0, pixels);
  EXPECT_NE(first, 0);
  // Ids keep rising after a delete, so a stale id can never name a newer image.
  EXPECT_GT(second, first);

  struct Case {
    const char* name;
    int image;
    int expected;
  };
  // Size, update and delete each return 1 for a live image, and 0 for a deleted id or id 0.
  const Case cases[] = {{"live", second, 1}, {"deleted", first, 0}, {"none", 0, 0}};
  void* user = ctx->backend.userPtr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int w = -1, h = -1;
    EXPECT_EQ(GL2TextureSize(user, c.image, &w, &h), c.expected);
    EXPECT_EQ(GL2UpdateTexture(user, c.image, 0, 0, 1, 1, pixels), c.expected);
    EXPECT_EQ(GL2DeleteTexture(user, c.image), c.expected);
  }
}

TEST_F(GL2BackendTest, UpdatesReplaceOnlyTheirRectangle)
{
  uint8_t pixels[4 * 4 * 4] = {};
  const int image = VgCreateImageRGBA(ctx, 4, 4, kVgImageNearest | kVgImagePremultiplied, pixels);
  ASSERT_NE(image, 0);
  std::memset(pixels, 255, sizeof(pixels));
  struct Case {
    int x, y, w, h;
    int expected;
  };
  const Case cases[] = {
    {1, 1, 2, 2, 1},
    {3, 3, 2, 2, 0},  // runs past the image
    {-1, 0, 1, 1, 0},
    {0, 0, 5, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GL2UpdateTexture(ctx->backend.userPtr, image, c.x, c.y, c.w, c.h, pixels), c.expected)
        << c.x << "," << c.y << " " << c.w << "x" << c.h;

  VgBeginPath(ctx);
  VgRect(ctx, 0, 0, kFrameSize, kFrameSize);
  // Stretches the 4 x 4 image over the frame, so with nearest filtering each image pixel fills a
  // 16-pixel square. The samples below are taken at the centres of those squares.
  VgFillPaint(ctx, VgImagePattern(0, 0, kFrameSize, kFrameSize, 0, image, 1));
  VgFill(ctx);
  const FramePixels frame = EndFrame();
  for (int cy = 0; cy < 4; ++cy) {
    for (int cx = 0; cx < 4; ++cx) {
      const bool updated = cx >= 1 && cx <= 2 && cy >= 1 && cy <= 2;
      // Only the 2 x 2 block from the accepted update is opaque; the refused updates wrote
      // nothing.
      EXPECT_EQ(frame.Alpha(cx * 16 + 8, cy * 16 + 8), updated ? 255 : 0) << cx << "," << cy;
    }
  }
}

TEST(GL2Shader, FailurePrintsTheLogAndGivesZero)
{
  ASSERT_TRUE(EnsureGLContext());
  struct Case {
    const char* vertex;
    const char* fragment;
    const char* message;
  };
  const Case cases[] = {
    {kGL2VertexShader, "void main(void) { gl_FragColor = nonsense; }", "Shader bad/frag error:\n"},
    {"void main(void) { gl_Position = }", kGL2FragmentShader, "Shader bad/vert error:\n"},
    {kGL2VertexShader, "vec4 missing(void);\nvoid main(void) { gl_FragColor = missing(); }",
     "Program bad error:\n"},
  };
  for (const Case& c : cases) {
    GL2Shader shader;
    ::testing::internal::CaptureStdout();
    const int result = GL2CreateShader(&shader, "bad", kGL2ShaderHeader, nullptr, c.vertex, c.fragment);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    // rfind from position 0 tests that the captured output begins with the message.
    EXPECT_EQ(printed.rfind(c.message, 0), 0u) << printed;
    // The test deletes the objects from each failed attempt, and GL must then report no error.
    gGL.DeleteProgram(shader.program);
    gGL.DeleteShader(shader.vertex);
    gGL.DeleteShader(shader.fragment);
  }
  EXPECT_EQ(gGL.GetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GL2BackendTest, FramebufferOfNoSizeIsNull)
{
  const int sizes[][2] = {{0, 64}, {64, 0}, {-3, 8}};
  for (const auto& size : sizes)
    EXPECT_EQ(CreateLayerFramebuffer(ctx, size[0], size[1], 0), nullptr) << size[0] << "x" << size[1];
}

}  // namespace
}  // namespace ikit::igfx::testing
