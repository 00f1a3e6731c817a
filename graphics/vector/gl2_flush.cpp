// Replaying the recorded calls at the end of a frame: one vertex upload, a
// program without image paths for gradient draws, stencil passes for concave
// fills, GL state changes filtered through the back end's cache.
#include <initializer_list>

#include "graphics/vector/gl2_backend.h"

namespace ikit::igfx {
namespace {

// GL2BlendFactors never leaves GL_INVALID_ENUM in a call, so seeding the cache with it makes the
// first SetBlend of every flush issue the GL call.
constexpr GLenum kUnknownBlend = GL_INVALID_ENUM;

// Each setter below compares against the last value the back end set and calls GL only on a
// change. This holds only because SetUp writes the matching GL state at the start of every flush.
void SetStencilMask(GL2Backend* b, GLuint mask)
{
  if (b->stencilMask == mask) return;
  b->stencilMask = mask;
  gGL.StencilMask(mask);
}

void SetStencilFunc(GL2Backend* b, GLenum func, GLint ref, GLuint mask)
{
  if (b->stencilFunc == func && b->stencilFuncRef == ref && b->stencilFuncMask == mask) return;
  b->stencilFunc = func;
  b->stencilFuncRef = ref;
  b->stencilFuncMask = mask;
  gGL.StencilFunc(func, ref, mask);
}

void BindTexture(GL2Backend* b, GLuint tex)
{
  if (b->boundTexture == tex) return;
  b->boundTexture = tex;
  gGL.BindTexture(GL_TEXTURE_2D, tex);
}

void SetBlend(GL2Backend* b, const GLenum factors[4])
{
  if (b->blendFunc[0] == factors[0] && b->blendFunc[1] == factors[1] &&
      b->blendFunc[2] == factors[2] && b->blendFunc[3] == factors[3])
    return;
  for (int i = 0; i < 4; ++i) b->blendFunc[i] = factors[i];
  gGL.BlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
}

void UseProgram(GL2Backend* b, const GL2Shader* program)
{
  if (b->program == program) return;
  b->program = program;
  gGL.UseProgram(program->program);
}

// Uploads a uniform record to the program its paint needs and, for image
// paints, binds the image's texture, the dummy one when the image is 0 or unknown.
void SetUniforms(GL2Backend* b, int uniformOffset, int image)
{
  const GL2FragUniforms& uniforms = b->uniforms[uniformOffset];
  // The record stores its type as a float, so it is converted back here.
  const int type = static_cast<int>(uniforms.type);
  // Stencil-only records take the gradient program too, which means no texture is bound for them.
  const bool gradient = type == kGL2Gradient || type == kGL2StencilOnly;
  UseProgram(b, gradient ? &b->gradientShader : &b->shader);
  // The whole record goes up as kGL2FragVectors vec4s, so the struct's field order must match the
  // shader's frag array.
  gGL.Uniform4fv(b->program->fragLocation, kGL2FragVectors, reinterpret_cast<const GLfloat*>(&uniforms));
  if (gradient) return;
  const GL2Texture* texture = GL2FindTexture(b, image);
  // An unknown image id falls back to the dummy texture. If even that is missing, texture 0 is
  // bound.
  if (!texture) texture = GL2FindTexture(b, b->dummyTex);
  BindTexture(b, texture ? texture->tex : 0);
  GL2CheckError(b, "tex paint tex");
}

void DrawFills(const GL2Backend* b, const GL2Call& call)
{
  for (int i = 0; i < call.pathCount; ++i) {
    const GL2Path& path = b->paths[call.pathOffset + i];
    if (path.fillCount > 0) gGL.DrawArrays(GL_TRIANGLE_FAN, path.fillOffset, path.fillCount);
  }
}

void DrawStrokes(const GL2Backend* b, const GL2Call& call)
{
  for (int i = 0; i < call.pathCount; ++i) {
    const GL2Path& path = b->paths[call.pathOffset + i];
    if (path.strokeCount > 0)
      gGL.DrawArrays(GL_TRIANGLE_STRIP, path.strokeOffset, path.strokeCount);
  }
}

// Concave or multi-path fill: the stencil counts windings, the cover pass
// colours where the count is not zero and resets it.
void Fill(GL2Backend* b, const GL2Call& call)
{
  // In the first pass colour writes are off and every fragment passes. Front faces increment the
  // stencil and back faces decrement it with wrap, leaving a nonzero winding count inside the
  // shape. Culling is off for this pass so both windings reach the stencil.
  gGL.Enable(GL_STENCIL_TEST);
  SetStencilMask(b, 0xff);
  SetStencilFunc(b, GL_ALWAYS, 0, 0xff);
  gGL.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

  SetUniforms(b, call.uniformOffset, 0);
  gGL.StencilOpSeparate(GL_FRONT, GL_KEEP, GL_KEEP, GL_INCR_WRAP);
  gGL.StencilOpSeparate(GL_BACK, GL_KEEP, GL_KEEP, GL_DECR_WRAP);
  gGL.Disable(GL_CULL_FACE);
  DrawFills(b, call);
  // Culling is switched back on because the cover and fringe passes, like the other draw types,
  // expect it.
  gGL.Enable(GL_CULL_FACE);

  gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  SetUniforms(b, call.uniformOffset + 1, call.image);
  GL2CheckError(b, "fill simple");

  // The fringe strips draw only where the stencil is still 0, so they cannot blend a second time
  // over the interior that the cover pass paints.
  if (b->flags & kGL2Antialias) {
    SetStencilFunc(b, GL_EQUAL, 0x00, 0xff);
    gGL.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    DrawStrokes(b, call);
  }

  // The bounding quad colours every pixel with a nonzero count. GL_ZERO clears those pixels, so
  // the next fill finds a zero stencil.
  SetStencilFunc(b, GL_NOTEQUAL, 0x00, 0xff);
  gGL.StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
  gGL.DrawArrays(GL_TRIANGLE_STRIP, call.triangleOffset, call.triangleCount);
  GL2CheckError(b, "fill fill");
  gGL.Disable(GL_STENCIL_TEST);
}

void ConvexFill(GL2Backend* b, const GL2Call& call)
{
  // A single convex path needs no stencil. The fan and the fringe strips draw directly with one
  // record.
  SetUniforms(b, call.uniformOffset, call.image);
  DrawFills(b, call);
  DrawStrokes(b, call);
  GL2CheckError(b, "convex fill");
}

void Stroke(GL2Backend* b, const GL2Call& call)
{
  // Without kGL2StencilStrokes, parts of a stroke that overlap themselves blend more than once.
  if (!(b->flags & kGL2StencilStrokes)) {
    SetUniforms(b, call.uniformOffset, call.image);
    DrawStrokes(b, call);
    GL2CheckError(b, "stroke fill");
    return;
  }
  gGL.Enable(GL_STENCIL_TEST);
  SetStencilMask(b, 0xff);
  // The solid core first, marking the stencil.
  SetStencilFunc(b, GL_EQUAL, 0x0, 0xff);
  // The core passes only where the stencil is 0 and then increments it, so each pixel takes the
  // core colour at most once.
  gGL.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  SetUniforms(b, call.uniformOffset + 1, call.image);
  GL2CheckError(b, "stroke fill 0");
  DrawStrokes(b, call);
  // The antialiased edge where the core did not draw.
  SetUniforms(b, call.uniformOffset, call.image);
  SetStencilFunc(b, GL_EQUAL, 0x0, 0xff);
  gGL.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  DrawStrokes(b, call);
  // Clear the stencil again.
  gGL.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  // This pass, with colour writes off, zeroes the stencil over the same strips for the next draw.
  SetStencilFunc(b, GL_ALWAYS, 0x0, 0xff);
  gGL.StencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
  DrawStrokes(b, call);
  GL2CheckError(b, "stroke fill 1");
  gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gGL.Disable(GL_STENCIL_TEST);
}

void Triangles(GL2Backend* b, const GL2Call& call)
{
  SetUniforms(b, call.uniformOffset, call.image);
  // A plain list: each three vertices form one triangle.
  gGL.DrawArrays(GL_TRIANGLES, call.triangleOffset, call.triangleCount);
  GL2CheckError(b, "triangles fill");
}

void SetUp(GL2Backend* b)
{
  // Both programs get texture unit 0 and the view size. The gradient program is bound first, so
  // the cache's entry after the loop, shader, matches what GL has bound.
  for (const GL2Shader* program : {&b->gradientShader, &b->shader}) {
    gGL.UseProgram(program->program);
    gGL.Uniform1i(program->texLocation, 0);
    gGL.Uniform2fv(program->viewSizeLocation, 1, b->view);
  }
  b->program = &b->shader;
  gGL.Enable(GL_CULL_FACE);
  gGL.CullFace(GL_BACK);
  gGL.FrontFace(GL_CCW);
  gGL.Enable(GL_BLEND);
  gGL.Disable(GL_DEPTH_TEST);
  gGL.Disable(GL_SCISSOR_TEST);
  gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Every piece of state the caches track is written here and then recorded, so the caches agree
  // with GL whatever state the application left.
  gGL.StencilMask(0xffffffff);
  gGL.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  gGL.StencilFunc(GL_ALWAYS, 0, 0xffffffff);
  gGL.ActiveTexture(GL_TEXTURE0);
  gGL.BindTexture(GL_TEXTURE_2D, 0);
  b->boundTexture = 0;
  b->stencilMask = 0xffffffff;
  b->stencilFunc = GL_ALWAYS;
  b->stencilFuncRef = 0;
  b->stencilFuncMask = 0xffffffff;
  for (GLenum& factor : b->blendFunc) factor = kUnknownBlend;

  gGL.BindBuffer(GL_ARRAY_BUFFER, b->vertBuf);
  // All of the frame's vertices go up in one upload, and each call draws from its offset into this
  // buffer.
  gGL.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(VgVertex)) * b->nverts, b->verts,
                 GL_STREAM_DRAW);
  gGL.EnableVertexAttribArray(0);
  gGL.EnableVertexAttribArray(1);
  // Attribute 0 takes the first two floats of each VgVertex and attribute 1 the next two.
  gGL.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(VgVertex), nullptr);
  gGL.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(VgVertex),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
}

void TearDown(GL2Backend* b)
{
  gGL.DisableVertexAttribArray(0);
  gGL.DisableVertexAttribArray(1);
  gGL.Disable(GL_CULL_FACE);
  gGL.BindBuffer(GL_ARRAY_BUFFER, 0);
  gGL.UseProgram(0);
  b->program = nullptr;
  BindTexture(b, 0);
}

}  // namespace

void GL2RenderFlush(void* userPtr)
{
  auto* b = static_cast<GL2Backend*>(userPtr);
  // A frame with no calls touches no GL state.
  if (b->ncalls > 0) {
    SetUp(b);
    for (int i = 0; i < b->ncalls; ++i) {
      const GL2Call& call = b->calls[i];
      // The blend state is set before the dispatch for every call, even for types the switch
      // skips.
      SetBlend(b, call.blendFunc);
      switch (call.type) {
        case kGL2Fill: Fill(b, call); break;
        case kGL2ConvexFill: ConvexFill(b, call); break;
        case kGL2Stroke: Stroke(b, call); break;
        case kGL2Triangles: Triangles(b, call); break;
        default: break;
      }
    }
    TearDown(b);
  }
  // The counts are reset after the replay, so recorded data lives for exactly one frame.
  GL2Cancel(b);
}

}  // namespace ikit::igfx
