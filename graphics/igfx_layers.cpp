// The offscreen layer stack of the graphics object and the drop-shadow blur.
#include "graphics/igfx.h"

#include <cmath>

#include "graphics/offscreen_layer.h"
#include "graphics/shadow_blur.h"

namespace ikit::igfx {

void IGfx::BeginOffscreenLayer(IWidget* control, const IRect& rect, bool cacheable)
{
    const float s = TotalScale();
    const IRect aligned = rect.PixelAligned(s);
    // The logical size is rounded up before scaling, so the bitmap may be up to
    // one total scale of device pixels larger than the bounds.
    const int width = static_cast<int>(std::ceil(std::ceil(aligned.right - aligned.left) * s));
    const int height = static_cast<int>(std::ceil(std::ceil(aligned.bottom - aligned.top) * s));
    APIBitmap* bitmap = CreateFramebufferBitmap(width, height, screenScale_, drawScale_, cacheable);
    PushOffscreenLayer(new OffscreenLayer(bitmap, control, control ? control->GetRect() : IRect(), aligned));
}

void IGfx::PushOffscreenLayer(OffscreenLayer* layer)
{
    if (!layer)
        return;
    layerStack_.push_back(layer);
    UpdateLayer();
    transform_ = TransformMatrix();
    SetTransformMatrix(transform_);
    ClipToLayerRect(layer->bounds);
    PathClear();
}

OffscreenLayer* IGfx::PopOffscreenLayer()
{
    OffscreenLayer* layer = nullptr;
    if (!layerStack_.empty()) {
        layer = layerStack_.back();
        layerStack_.pop_back();
    }
    // Drawing goes back to what is below, even when nothing was popped.
    UpdateLayer();
    transform_ = TransformMatrix();
    SetTransformMatrix(transform_);
    ClipToLayerRect(IRect());
    PathClear();
    return layer;
}

std::unique_ptr<OffscreenLayer> IGfx::EndOffscreenLayer()
{
    return std::unique_ptr<OffscreenLayer>(PopOffscreenLayer());
}

void IGfx::ClipToLayerRect(const IRect& rect)
{
    const IRect area = layerStack_.empty() ? clipRect_ : layerStack_.back()->bounds;
    const IRect clip = rect.IsEmpty() ? area : rect.Intersection(area);
    // The clip is in untransformed units; the transform in force stays.
    SetTransformMatrix(TransformMatrix());
    SetClipRegion(clip);
    SetTransformMatrix(transform_);
}

void IGfx::ApplyShadowBlur(const OffscreenLayer& layer, const ShadowSpec& shadow)
{
    if (!layer.bitmap)
        return;
    HeapBuffer pixels(4096);
    GetLayerBitmapData(layer, pixels);
    if (pixels.Size() <= 0)
        return;
    const APIBitmap& bitmap = *layer.bitmap;
    if (!BlurLayerAlpha(static_cast<uint8_t*>(pixels.Data()), pixels.Size(), bitmap.Width(), bitmap.Height(),
                        bitmap.DrawScale() * bitmap.Scale() * shadow.blurSize, LayerAlphaChannelIndex(),
                        LayerPixelsBottomUp()))
        return;
    DrawLayerShadow(layer, pixels, shadow);
}

}  // namespace ikit::igfx
