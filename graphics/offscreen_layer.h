// A framebuffer-backed bitmap the graphics object can draw into instead of the
// window. UI thread only.
#pragma once

#include <memory>

#include "graphics/irect.h"
#include "graphics/resource_handles.h"

namespace ikit::igfx {

class IWidget;

class OffscreenLayer {
public:
    OffscreenLayer(APIBitmap* layerBitmap, IWidget* layerControl, const IRect& layerControlBounds,
                   const IRect& layerBounds)
        : bitmap(layerBitmap), control(layerControl), controlBounds(layerControlBounds), bounds(layerBounds) {}

    std::unique_ptr<APIBitmap> bitmap;  // the drawing target
    IWidget* control;                   // the control it was begun for, or null
    IRect controlBounds;                // that control's rect then; empty without one
    IRect bounds;                       // editor units, aligned to device pixels
    bool invalid = false;
};

}  // namespace ikit::igfx
