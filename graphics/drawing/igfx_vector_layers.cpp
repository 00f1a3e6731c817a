// Layers as framebuffers: switching the drawing target, framebuffer bitmaps,
// reading a layer's pixels back and drawing its drop shadow.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/offscreen_layer.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {

namespace {

LayerFramebuffer* FramebufferOf(const OffscreenLayer& layer)
{
  const auto* bitmap = dynamic_cast<const IGfxVector::Bitmap*>(layer.bitmap.get());
  return bitmap ? bitmap->Framebuffer() : nullptr;
}

}  // namespace

bool IGfxVector::CanDraw() const
{
  if (!ctx_) return false;
  if (!layerStack_.empty()) return FramebufferOf(*layerStack_.back()) != nullptr;
  return frameInProgress_;
}

void IGfxVector::BeginTargetFrame()
{
  if (layerStack_.empty()) {
    // Outside a frame the whole editor is the region.
    const PixelBox box = frameInProgress_ ? region_ : WholeEditor();
    gGL.Viewport(box.x, PixelHeight() - box.y - box.height, box.width, box.height);
    BindLayerFramebuffer(mainFramebuffer_);
    VgBeginFrame(ctx_, box.width / screenScale_, box.height / screenScale_, screenScale_);
    return;
  }
  const OffscreenLayer& top = *layerStack_.back();
  const double width = top.bounds.right - top.bounds.left;
  const double height = top.bounds.bottom - top.bounds.top;
  const double scale = TotalScale();
  gGL.Viewport(0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale));
  // A layer without a framebuffer draws nothing (CanDraw); the window stays bound.
  BindLayerFramebuffer(FramebufferOf(top));
  VgBeginFrame(ctx_, static_cast<float>(width * drawScale_), static_cast<float>(height * drawScale_),
               screenScale_);
}

void IGfxVector::FitRegionTo(const IRect& clip)
{
  // The clip's device pixels, through the transform it is given in.
  double xs[4] = {clip.left, clip.right, clip.left, clip.right};
  double ys[4] = {clip.top, clip.top, clip.bottom, clip.bottom};
  for (int i = 0; i < 4; ++i) matrix_.TransformPoint(xs[i], ys[i]);
  const double scale = TotalScale();
  const int left = std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4) * scale)));
  const int top = std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4) * scale)));
  const int right = std::min(PixelWidth(), static_cast<int>(std::ceil(*std::max_element(xs, xs + 4) * scale)));
  const int bottom = std::min(PixelHeight(), static_cast<int>(std::ceil(*std::max_element(ys, ys + 4) * scale)));
  // An empty clip draws nothing through the scissor; a clip inside the region needs no change.
  if (right <= left || bottom <= top) return;
  if (regionFitted_ && left >= region_.x && top >= region_.y && right <= region_.x + region_.width &&
      bottom <= region_.y + region_.height)
    return;
  regionFitted_ = true;
  VgEndFrame(ctx_);
  region_ = {left, top, right - left, bottom - top};
  BeginTargetFrame();
  SetTransformMatrix(matrix_);
}

void IGfxVector::UpdateLayer()
{
  if (!ctx_) return;
  // What was queued goes to the target it was drawn for.
  VgEndFrame(ctx_);
  BeginTargetFrame();
}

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
  if (!ctx_ || !FramebufferOf(layer)) return;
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
