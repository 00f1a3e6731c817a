// Layers' framebuffer bitmaps, reading a layer's pixels back and drawing its drop shadow.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/offscreen_layer.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {

APIBitmap* IGfxVector::CreateFramebufferBitmap(int width, int height, float scale, float drawScale,
                                               bool /*cacheable*/)
{
  // Draws queued for the bound target are rendered before another is bound.
  const bool drawing = CanDraw();
  if (drawing) VgEndFrame(ctx_);
  // Comes cleared to transparent; null for a size of 0 or one too large.
  LayerFramebuffer* framebuffer = ctx_ ? CreateLayerFramebuffer(ctx_, width, height, 0) : nullptr;
  auto* bitmap = new (std::nothrow) Bitmap(this, ctx_, framebuffer, width, height, scale, drawScale);
  if (!bitmap) DeleteLayerFramebuffer(framebuffer);
  if (drawing) BeginTargetFrame();
  return bitmap;
}

void IGfxVector::GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels)
{
  const APIBitmap* bitmap = layer.bitmap.get();
  if (!ctx_ || !bitmap) return;
  const int64_t bytes = int64_t{bitmap->Width()} * bitmap->Height() * 4;
  if (bytes <= 0 || bytes > INT32_MAX) return;
  pixels.Resize(static_cast<int>(bytes));
  if (pixels.Size() != bytes) return;
  PushOffscreenLayer(const_cast<OffscreenLayer*>(&layer));
  gGL.PixelStorei(GL_PACK_ALIGNMENT, 4);
  gGL.ReadPixels(0, 0, bitmap->Width(), bitmap->Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
  PopOffscreenLayer();
}

void IGfxVector::DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow)
{
  const APIBitmap* content = layer.bitmap.get();
  if (!ctx_ || !Bitmap::FramebufferOf(layer.bitmap.get())) return;
  const int width = content->Width(), height = content->Height();
  if (mask.Size() < int64_t{width} * height * 4) return;
  auto* target = const_cast<OffscreenLayer*>(&layer);

  if (!shadow.keepContent) {
    // Erase the layer's own pixels: zero factors for source and destination.
    PushOffscreenLayer(target);
    PathRect(layer.bounds);
    VgFillColor(ctx_, {0.0f, 0.0f, 0.0f, 0.0f});
    VgCompositeBlendFunc(ctx_, kVgZero, kVgZero);
    VgFill(ctx_);
    PopOffscreenLayer();
  }

  const int maskImage = VgCreateImageRGBA(ctx_, width, height, 0, static_cast<const uint8_t*>(mask.Data()));
  Bitmap maskBitmap(ctx_, maskImage, content->Scale(), content->DrawScale());
  OffscreenLayer shadowLayer(CreateFramebufferBitmap(width, height, content->Scale(), content->DrawScale(), false),
                             nullptr, IRect(), layer.bounds);

  SaveTransform();
  PushOffscreenLayer(target);
  PushOffscreenLayer(&shadowLayer);
  DrawBitmapRegion(BitmapHandle(&maskBitmap, "", 1, false), layer.bounds, 0, 0, nullptr);
  // The pattern shows only where the mask has alpha.
  PathRect(layer.bounds);
  PathTransformTranslate(-shadow.offsetX, -shadow.offsetY);
  const BlendSpec sourceIn{kBlendSrcIn, 1.0f};
  PathFill(shadow.pattern, FillOptions(), &sourceIn);
  PopOffscreenLayer();

  // The shadow goes behind the layer's content.
  const float opacity = shadow.opacity > 0.0f ? std::min(shadow.opacity, 1.0f) : 0.0f;  // NaN too
  const BlendSpec destinationOver{kBlendDstOver, opacity};
  DrawBitmapRegion(BitmapHandle(shadowLayer.bitmap.get(), "", 1, false),
                   layer.bounds.Translated(shadow.offsetX, shadow.offsetY), 0, 0, &destinationOver);
  PopOffscreenLayer();
  RestoreTransform();
}

}  // namespace ikit::igfx
