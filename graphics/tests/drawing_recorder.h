// The recording graphics object with what the drawing tests look at beside the
// primitives: layer switches are logged, fills name their rule and preserve
// flag, layers get real (empty) bitmaps and layer pixels come from a vector.
// Test thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/offscreen_layer.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/recording_gfx.h"

namespace ikit::igfx::testing {

class DrawingRecorder : public RecordingGfx {
public:
    explicit DrawingRecorder(IGfxEditorBridge* delegate, float drawScale = 1.0f);

    // Pixels handed out by GetLayerBitmapData, and the mask DrawLayerShadow got.
    std::vector<uint8_t> layerPixels;
    std::vector<uint8_t> shadowMask;
    // The scale of the framebuffer bitmaps made for layers (the screen scale otherwise).
    float layerBitmapScale = 0.0f;

    void SetCurrentClip(const IRect& clip) { clipRect_ = clip; }
    // The current transform stack depth, seen through its own entries.
    int TransformDepth() const { return static_cast<int>(transformStack_.size()); }

    void UpdateLayer() override { Record("UpdateLayer", {}); }
    void PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend) override;
    APIBitmap* CreateFramebufferBitmap(int width, int height, float scale, float drawScale, bool cacheable) override;
    void GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels) override;
    void DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
};

// A delegate and a recorder over it.
struct DrawingFixture {
    explicit DrawingFixture(float drawScale = 1.0f) : gfx(&delegate, drawScale) { gfx.Clear(); }
    RecordingDelegate delegate;
    DrawingRecorder gfx;
};

}  // namespace ikit::igfx::testing
