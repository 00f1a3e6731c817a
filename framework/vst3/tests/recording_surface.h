// A graphics object double for the wrapper's view tests: opens a "window"
// that is the parent itself (none for a null parent) at the host's screen
// scale, reports a new size or scale to its delegate as the real one does,
// and records opens, closes, sizes, screen scales and keys into a log that
// outlives it.
// Thread: one test thread.
#pragma once

#include <vector>

#include "framework/gfx_editor_bridge.h"
#include "framework/gfx_surface.h"

namespace ikit::testing {

struct SurfaceLog {
    struct Resize {
        int width;
        int height;
        float drawScale;
        bool platformResize;
    };
    int opens = 0;
    int closes = 0;
    std::vector<Resize> resizes;
    std::vector<float> screenScales;
    std::vector<igfx::KeyPress> keysDown;
    std::vector<igfx::KeyPress> keysUp;
    bool takesKeys = true;
};

class RecordingSurface : public igfx::IGfxSurface {
public:
    RecordingSurface(SurfaceLog& log, igfx::IGfxEditorBridge& delegate, int width, int height)
        : log_(log), delegate_(delegate), width_(width), height_(height)
    {
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    float DrawScale() const override { return drawScale_; }
    float GetPlatformWindowScale() const override { return screenScale_; }
    void ResizeEditor(int width, int height, float drawScale, bool platformResize) override
    {
        log_.resizes.push_back({width, height, drawScale, platformResize});
        width_ = width;
        height_ = height;
        drawScale_ = drawScale;
        RequestSize(platformResize);
    }
    void ApplyScreenScale(float scale) override
    {
        log_.screenScales.push_back(scale);
        screenScale_ = scale;
        RequestSize(true);
    }
    void* OpenPlatformWindow(void* parent) override
    {
        ++log_.opens;
        if (delegate_.HostScreenScale() > 0.0f) {
            screenScale_ = delegate_.HostScreenScale();
            RequestSize(true);
        }
        return parent;
    }
    void CloseEditorPlatformWindow() override { ++log_.closes; }
    void GetMousePosition(float& x, float& y) const override { x = y = 0.0f; }
    bool OnKeyDown(float, float, const igfx::KeyPress& key) override
    {
        log_.keysDown.push_back(key);
        return log_.takesKeys;
    }
    bool OnKeyUp(float, float, const igfx::KeyPress& key) override
    {
        log_.keysUp.push_back(key);
        return log_.takesKeys;
    }
    void DeliverValueToTaggedControl(int, double) override {}
    void DeliverMessageToTaggedControl(int, int, int, const void*) override {}
    void DeliverMidiToControls(const MidiMessage&) override {}
    void DeliverParamValueToControls(int, double) override {}

private:
    void RequestSize(bool tellHost)
    {
        delegate_.RequestEditorResize(igfx::EditorWindowPixels(width_, drawScale_, screenScale_),
                                      igfx::EditorWindowPixels(height_, drawScale_, screenScale_), tellHost);
    }

    SurfaceLog& log_;
    igfx::IGfxEditorBridge& delegate_;
    int width_;
    int height_;
    float drawScale_ = 1.0f;
    float screenScale_ = 1.0f;
};

}  // namespace ikit::testing
