// The editor's graphics object as the framework bases see it: only the
// operations the editor delegate needs, so the bases stand before (and apart
// from) the graphics core, whose `IGfx` implements this interface.
// Everything here runs on the UI thread.
#pragma once

#include <cstdint>

#include "framework/ring_records.h"

namespace ikit::igfx {

// A key event from the host's view or the editor window.
struct KeyPress {
    int32_t key = 0;    // Windows virtual-key code
    char text[5] = {};  // UTF-8 text of the key's character; empty when it gives none
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// Screen scales a window can really have (displays go to 500 %, hosts that
// scale their own interface a little further). Anything else, NaN included,
// is refused before it sizes a window in pixels, where a huge factor would
// overflow the integer sizes.
constexpr float kMinScreenScale = 0.25f;
constexpr float kMaxScreenScale = 8.0f;
inline bool IsUsableScreenScale(float scale)
{
    return scale >= kMinScreenScale && scale <= kMaxScreenScale;
}

// Device pixels of one side of the editor window: its editor units at the
// draw scale, whole, then times the screen scale. The window, the size asked
// of the host and the size a host is told before opening all come from here,
// so they never differ by a rounding.
inline int EditorWindowPixels(int units, float drawScale, float screenScale)
{
    return static_cast<int>(screenScale * static_cast<float>(static_cast<int>(units * drawScale)));
}

class IGfxSurface {
public:
    virtual ~IGfxSurface() = default;

    // Size in editor units and the user's draw scale.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual float DrawScale() const = 0;
    // Device pixels per window pixel of the platform window.
    virtual float GetPlatformWindowScale() const = 0;
    virtual void ResizeEditor(int width, int height, float drawScale, bool platformResize) = 0;
    virtual void ApplyScreenScale(float scale) = 0;

    // Cuts the link to the delegate: from then on the object calls nothing of
    // it. The delegate's destructor detaches before destroying the object,
    // because by then the parts of the delegate that reach the host are gone.
    virtual void DetachDelegate() {}

    // Returns the editor's native window, or null on failure.
    virtual void* OpenPlatformWindow(void* parent) = 0;
    virtual void CloseEditorPlatformWindow() = 0;

    // Pointer position in editor units, for keys that arrive from the host.
    virtual void GetMousePosition(float& x, float& y) const = 0;
    virtual bool OnKeyDown(float x, float y, const KeyPress& key) = 0;
    virtual bool OnKeyUp(float x, float y, const KeyPress& key) = 0;

    // Roads from the plug-in to the controls.
    // The control with that tag, if any, receives the value for its value slot 0.
    virtual void DeliverValueToTaggedControl(int tag, double normalized) = 0;
    // The control with that tag, if any, receives the message.
    virtual void DeliverMessageToTaggedControl(int tag, int messageTag, int size, const void* data) = 0;
    // Every control that wants MIDI receives the message, in control order.
    virtual void DeliverMidiToControls(const MidiMessage& message) = 0;
    // Every value slot of every control bound to the parameter receives the value.
    virtual void DeliverParamValueToControls(int paramIndex, double normalized) = 0;
};

}  // namespace ikit::igfx
