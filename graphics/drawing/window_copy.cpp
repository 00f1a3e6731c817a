#include "graphics/drawing/window_copy.h"

#include "graphics/vector/gl2_shader.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {
namespace {

const char* const kHeader = "#version 110\n";

// One triangle that covers the whole viewport: no diagonal seam, no clipped corner.
const char* const kVertexShader = R"(
attribute vec2 vertex;
void main(void) {
  gl_Position = vec4(vertex, 0.0, 1.0);
}
)";
constexpr GLfloat kTriangle[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};

// A window pixel's centre is its texel's centre, and the main framebuffer's
// texture filters nearest: each pixel takes its own texel, unchanged.
const char* const kFragmentShader = R"(
uniform sampler2D tex;
uniform vec2 viewSize;
void main(void) {
  gl_FragColor = texture2D(tex, gl_FragCoord.xy / viewSize);
}
)";

// GL keeps one flag per kind of error; a lost context reports one for ever.
constexpr int kMaxPendingErrors = 8;

void ForgetPendingErrors()
{
  for (int i = 0; i < kMaxPendingErrors && gGL.GetError() != GL_NO_ERROR; ++i) {}
}

}  // namespace

void WindowCopy::Start()
{
  *this = WindowCopy{};
  BindLayerFramebuffer(nullptr);
  GLint sampleBuffers = 0;
  gGL.GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
  textured_ = sampleBuffers > 0;
}

void WindowCopy::Copy(const LayerFramebuffer& source, int width, int height)
{
  if (textured_) {
    DrawTextured(source, width, height);
    return;
  }
  if (blitChecked_) {
    BlitLayerFramebuffer(source, width, height);
    return;
  }
  // An error left by earlier calls is not the blit's.
  ForgetPendingErrors();
  BlitLayerFramebuffer(source, width, height);
  if (gGL.GetError() == GL_NO_ERROR) {
    blitChecked_ = true;
    return;
  }
  textured_ = true;
  DrawTextured(source, width, height);
}

void WindowCopy::Release()
{
  GL2DeleteShader(shader_);
  shader_ = GL2Shader{};
  if (triangle_) gGL.DeleteBuffers(1, &triangle_);
  triangle_ = 0;
}

bool WindowCopy::MakeProgram()
{
  if (programTried_) return shader_.program != 0;
  programTried_ = true;
  if (!GL2CreateShader(&shader_, "window copy", kHeader, nullptr, kVertexShader, kFragmentShader)) {
    Release();
    return false;
  }
  gGL.UseProgram(shader_.program);
  gGL.Uniform1i(gGL.GetUniformLocation(shader_.program, "tex"), 0);
  shader_.viewSizeLocation = gGL.GetUniformLocation(shader_.program, "viewSize");
  gGL.GenBuffers(1, &triangle_);
  gGL.BindBuffer(GL_ARRAY_BUFFER, triangle_);
  gGL.BufferData(GL_ARRAY_BUFFER, sizeof(kTriangle), kTriangle, GL_STATIC_DRAW);
  return true;
}

void WindowCopy::DrawTextured(const LayerFramebuffer& source, int width, int height)
{
  BindLayerFramebuffer(nullptr);
  if (!MakeProgram()) return;
  // A frame leaves its region's viewport and its last blend behind; the copy
  // must neither blend nor be cut by a scissor, stencil or mask.
  gGL.Viewport(0, 0, width, height);
  gGL.Disable(GL_BLEND);
  gGL.Disable(GL_SCISSOR_TEST);
  gGL.Disable(GL_STENCIL_TEST);
  gGL.Disable(GL_DEPTH_TEST);
  gGL.Disable(GL_CULL_FACE);
  // Every sample of a pixel takes its fragment's colour, so resolving gives it
  // back; also a quarter of the work on a 4-sample window of a software rasteriser.
  gGL.Disable(GL_MULTISAMPLE);
  gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gGL.UseProgram(shader_.program);
  const GLfloat size[2] = {static_cast<GLfloat>(width), static_cast<GLfloat>(height)};
  gGL.Uniform2fv(shader_.viewSizeLocation, 1, size);
  gGL.ActiveTexture(GL_TEXTURE0);
  gGL.BindTexture(GL_TEXTURE_2D, source.texture);
  gGL.BindBuffer(GL_ARRAY_BUFFER, triangle_);
  gGL.EnableVertexAttribArray(0);
  gGL.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gGL.DrawArrays(GL_TRIANGLES, 0, 3);
  // Back to what the renderer's flush leaves (no program, buffer or texture
  // bound, attributes off, blending on) and multisampling at GL's default:
  // after the copy both roads look alike.
  gGL.DisableVertexAttribArray(0);
  gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
  gGL.BindTexture(GL_TEXTURE_2D, 0);
  gGL.UseProgram(0);
  gGL.Enable(GL_BLEND);
  gGL.Enable(GL_MULTISAMPLE);
}

}  // namespace ikit::igfx
