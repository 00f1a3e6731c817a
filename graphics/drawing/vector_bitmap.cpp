/*
 * Bitmaps of the vector backend wrap either a renderer image or a layer framebuffer, and on
 * destruction free whichever they own unless marked shared.
 */
#include "graphics/drawing/igfx_vector.h"
#include "graphics/vector/layer_framebuffer.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

// Zero by zero when there is no context, the image is 0, or the back end cannot report its size.
IGfxVector::Bitmap::PixelSize IGfxVector::Bitmap::ImageSize(VgContext* ctx, int image)
{
  PixelSize size{0, 0};
  if (ctx && image != 0 && !ctx->backend.textureSize(ctx->backend.userPtr, image, &size.width, &size.height))
    size = {0, 0};
  return size;
}

IGfxVector::Bitmap::Bitmap(VgContext* ctx, int image, float scale, float drawScale, bool shared)
  : Bitmap(ctx, image, ImageSize(ctx, image), scale, drawScale, shared)
{
}

IGfxVector::Bitmap::Bitmap(VgContext* ctx, int image, PixelSize size, float scale, float drawScale, bool shared)
  : APIBitmap(image, size.width, size.height, scale, drawScale), ctx_(ctx), shared_(shared)
{
}

// A null framebuffer leaves image 0 and a zero size.
IGfxVector::Bitmap::Bitmap(IGfxVector* owner, VgContext* ctx, LayerFramebuffer* framebuffer, int width, int height,
                           float scale, float drawScale)
  : APIBitmap(framebuffer ? framebuffer->image : 0, framebuffer ? width : 0, framebuffer ? height : 0, scale,
              drawScale),
    owner_(owner),
    ctx_(ctx),
    framebuffer_(framebuffer)
{
}

IGfxVector::Bitmap::~Bitmap()
{
  if (shared_) return;
  if (framebuffer_) {
    // With an owner the framebuffer is deleted later through it; without one it is deleted at
    // once.
    if (owner_)
      owner_->DeleteFramebufferLater(framebuffer_);
    else
      DeleteLayerFramebuffer(framebuffer_);
  } else if (ctx_ && ImageId() != 0) {
    // Image 0 is no texture: the back end must not be asked to delete it.
    VgDeleteImage(ctx_, ImageId());
  }
}

}  // namespace ikit::igfx
