/*
 * Each override first lets RecordingGfx record the call, then adds what the drawing tests inspect:
 * fills extend the last logged line, layer framebuffers come back as bitmaps with handle 0, layer
 * reads are served from layerPixels and shadow masks are kept in shadowMask.
 */
#include "graphics/tests/drawing_recorder.h"

#include <cstring>

namespace ikit::igfx::testing {

DrawingRecorder::DrawingRecorder(IGfxEditorBridge* delegate, float drawScale)
    : RecordingGfx(delegate, 1100, 760, 30, drawScale)
{
}

void DrawingRecorder::PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend)
{
    RecordingGfx::PathFill(pattern, options, blend);
    // The base call has just appended this fill's entry, so back() is that line; rule 1 with
    // preserve set ends it in " rule 1 preserve".
    calls.back() += " rule " + std::to_string(options.fillRule) + (options.preserve ? " preserve" : "");
}

APIBitmap* DrawingRecorder::CreateFramebufferBitmap(int width, int height, float scale, float drawScale,
                                                    bool cacheable)
{
    RecordingGfx::CreateFramebufferBitmap(width, height, scale, drawScale, cacheable);
    // A layerBitmapScale of zero or less falls back to the scale that was asked for.
    return new APIBitmap(0, width, height, layerBitmapScale > 0.0f ? layerBitmapScale : scale, drawScale);
}

void DrawingRecorder::GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels)
{
    RecordingGfx::GetLayerBitmapData(layer, pixels);
    // Nothing is copied when the resize fails or layerPixels is empty.
    if (pixels.Resize(static_cast<int>(layerPixels.size())) && !layerPixels.empty())
        std::memcpy(pixels.Data(), layerPixels.data(), layerPixels.size());
}

void DrawingRecorder::DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow)
{
    RecordingGfx::DrawLayerShadow(layer, mask, shadow);
    const auto* bytes = static_cast<const uint8_t*>(mask.Data());
    // Copied, so the mask can still be read after the caller's buffer is gone.
    shadowMask.assign(bytes, bytes + mask.Size());
}

}  // namespace ikit::igfx::testing
