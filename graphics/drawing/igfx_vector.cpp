// The drawing backend's life, its view, frames and main framebuffer.
#include "graphics/drawing/igfx_vector.h"

#include "graphics/drawing/font_data_cache.h"
#include "graphics/scoped_gl_context.h"
#include "graphics/vector/gl2_backend.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {

IGfxVector::IGfxVector(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale)
  : IGfx(delegate, width, height, fps, drawScale)
{
  ScopedLock lock(FontDataCache().lock);
  ++FontDataCache().instanceCount;
}

IGfxVector::~IGfxVector()
{
  {
    ScopedLock lock(FontDataCache().lock);
    if (--FontDataCache().instanceCount == 0) ClearFontDataCache();
    FlushFramebufferDeletes();
  }
  ScopedLock lock(bitmapCache_.lock);
  bitmapCache_.Clear();
}

int IGfxVector::PixelWidth() const
{
  return static_cast<int>(static_cast<int>(width_ * drawScale_) * screenScale_);
}

int IGfxVector::PixelHeight() const
{
  return static_cast<int>(static_cast<int>(height_ * drawScale_) * screenScale_);
}

void IGfxVector::OnViewInitialized(void* /*context*/)
{
  ctx_ = GL2CreateContext(kGL2Antialias);
  windowCopy_.Start();
}

void IGfxVector::OnViewDestroyed()
{
  DeleteAllControls();
  ScopedLock lock(bitmapCache_.lock);
  bitmapCache_.Clear();
  DeleteLayerFramebuffer(mainFramebuffer_);
  mainFramebuffer_ = nullptr;
  VgDelete(ctx_);
  ctx_ = nullptr;
  windowCopy_.Release();
}

void IGfxVector::OnResizeOrRescale()
{
  const ScopedGLContext gl(*this);
  mainFramebufferOutdated_ = !gl.Current();
  if (mainFramebufferOutdated_) return;
  DeleteFramebufferLater(mainFramebuffer_);
  // New storage is undefined: the framebuffer comes cleared (colour and stencil)
  // because only dirty regions are ever drawn into it. It is only ever copied
  // pixel for pixel, which a nearest filter keeps exact when it is drawn as a texture.
  mainFramebuffer_ = ctx_ ? CreateLayerFramebuffer(ctx_, PixelWidth(), PixelHeight(), kVgImageNearest) : nullptr;
}

void IGfxVector::BeginEditorFrame()
{
  if (mainFramebufferOutdated_) OnResizeOrRescale();
  if (!ctx_ || !mainFramebuffer_) return;
  frameInProgress_ = true;
  IGfx::BeginEditorFrame();
  // The window's framebuffer, which the last frame left bound.
  gGL.Viewport(0, 0, PixelWidth(), PixelHeight());
  gGL.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gGL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The main framebuffer is not cleared: it keeps the previous frame outside the dirty regions.
  region_ = WholeEditor();
  regionFitted_ = false;
  BeginTargetFrame();
}

void IGfxVector::EndEditorFrame()
{
  if (!frameInProgress_) return;
  VgEndFrame(ctx_);
  windowCopy_.Copy(*mainFramebuffer_, PixelWidth(), PixelHeight());

  frameInProgress_ = false;
  region_ = WholeEditor();
  FlushFramebufferDeletes();
}

void IGfxVector::DeleteFramebufferLater(LayerFramebuffer* framebuffer)
{
  if (!framebuffer) return;
  if (frameInProgress_) {
    ScopedLock lock(framebufferLock_);
    deletionQueue_.push_back(framebuffer);
    return;
  }
  DeleteLayerFramebuffer(framebuffer);
}

void IGfxVector::FlushFramebufferDeletes()
{
  ScopedLock lock(framebufferLock_);
  while (!deletionQueue_.empty()) {
    DeleteLayerFramebuffer(deletionQueue_.back());
    deletionQueue_.pop_back();
  }
}

}  // namespace ikit::igfx
