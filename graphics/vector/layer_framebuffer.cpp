/*
 * Builds off-screen render targets from a renderer image plus a stencil renderbuffer, switches
 * between them and the window's framebuffer, and copies one onto the window.
 * CreateLayerFramebuffer first saves the current framebuffer and renderbuffer bindings and
 * restores them before returning. Between those steps it makes the image through the vector
 * context, finds the image's GL texture in the OpenGL 2 back end, attaches it with a stencil
 * renderbuffer and clears it. Each failure after the record is allocated goes through
 * DeleteLayerFramebuffer.
 */
#include "graphics/vector/layer_framebuffer.h"

#include <new>

#include "graphics/vector/gl2_backend.h"

namespace ikit::igfx {
namespace {

GLuint QueryBinding(GLenum binding)
{
  GLint name = 0;
  gGL.GetIntegerv(binding, &name);
  return static_cast<GLuint>(name);
}

bool AttachStencil(LayerFramebuffer* fb, GLenum format, int width, int height)
{
  // The first call uses GL_STENCIL_INDEX8. If that leaves the framebuffer incomplete, the caller
  // re-stores the same renderbuffer as GL_DEPTH24_STENCIL8, which is then attached as the depth
  // buffer as well.
  gGL.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb->texture, 0);
  if (format == GL_DEPTH24_STENCIL8)
    gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->rbo);
  gGL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, fb->rbo);
  return gGL.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// A new image's pixels are undefined and the stencil fills assume 0.
void ClearBound()
{
  gGL.Disable(GL_SCISSOR_TEST);
  gGL.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gGL.StencilMask(0xffffffff);
  gGL.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gGL.ClearStencil(0);
  gGL.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace

LayerFramebuffer* CreateLayerFramebuffer(VgContext* ctx, int width, int height, int imageFlags)
{
  if (!ctx || width <= 0 || height <= 0) return nullptr;
  // Saved so that every path from here on leaves the caller's bindings as they were.
  const GLuint oldFramebuffer = QueryBinding(GL_FRAMEBUFFER_BINDING);
  const GLuint oldRenderbuffer = QueryBinding(GL_RENDERBUFFER_BINDING);

  auto* fb = new (std::nothrow) LayerFramebuffer{ctx, 0, 0, 0, -1};
  if (!fb) return nullptr;
  // The flip-y and premultiplied flags are always added to the caller's flags.
  fb->image = VgCreateImageRGBA(ctx, width, height, imageFlags | kVgImageFlipY | kVgImagePremultiplied,
                                nullptr);
  const GL2Texture* texture =
      GL2FindTexture(static_cast<GL2Backend*>(ctx->backend.userPtr), fb->image);
  if (!texture) {
    DeleteLayerFramebuffer(fb);
    return nullptr;
  }
  fb->texture = texture->tex;

  gGL.GenFramebuffers(1, &fb->fbo);
  gGL.BindFramebuffer(GL_FRAMEBUFFER, fb->fbo);
  gGL.GenRenderbuffers(1, &fb->rbo);
  gGL.BindRenderbuffer(GL_RENDERBUFFER, fb->rbo);
  const bool complete = AttachStencil(fb, GL_STENCIL_INDEX8, width, height) ||
                        AttachStencil(fb, GL_DEPTH24_STENCIL8, width, height);
  // The clear runs only while the new framebuffer is bound. It changes the scissor test, colour
  // mask, stencil mask and clear values, and none of them are restored.
  if (complete) ClearBound();

  gGL.BindFramebuffer(GL_FRAMEBUFFER, oldFramebuffer);
  gGL.BindRenderbuffer(GL_RENDERBUFFER, oldRenderbuffer);
  if (!complete) {
    DeleteLayerFramebuffer(fb);
    return nullptr;
  }
  return fb;
}

void BindLayerFramebuffer(const LayerFramebuffer* framebuffer)
{
  // The static is read once, on the first call in the process, so that first call must happen
  // while the window's framebuffer is bound.
  static const GLuint windowFramebuffer = QueryBinding(GL_FRAMEBUFFER_BINDING);
  gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer ? framebuffer->fbo : windowFramebuffer);
}

void BlitLayerFramebuffer(const LayerFramebuffer& source, int width, int height)
{
  BindLayerFramebuffer(nullptr);
  // The previous call bound the window's framebuffer as both the draw and the read target; only
  // the read target is switched to the source.
  gGL.BindFramebuffer(GL_READ_FRAMEBUFFER, source.fbo);
  gGL.Disable(GL_SCISSOR_TEST);
  // Both rectangles are the same size, so nothing is scaled. The scissor test was turned off
  // because it would clip the blit, and it is left off.
  gGL.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Also returns the read target to the window's framebuffer.
  BindLayerFramebuffer(nullptr);
}

void DeleteLayerFramebuffer(LayerFramebuffer* framebuffer)
{
  if (!framebuffer) return;
  if (framebuffer->fbo) gGL.DeleteFramebuffers(1, &framebuffer->fbo);
  if (framebuffer->rbo) gGL.DeleteRenderbuffers(1, &framebuffer->rbo);
  if (framebuffer->image >= 0) VgDeleteImage(framebuffer->ctx, framebuffer->image);
  *framebuffer = LayerFramebuffer{nullptr, 0, 0, 0, -1};
  delete framebuffer;
}

}  // namespace ikit::igfx
