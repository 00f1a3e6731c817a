// Editor delegate for editors built on the graphics core: creates, opens,
// resizes and closes the graphics object through the factory and layout
// function the plug-in installs, keeps its size and scale while it is closed,
// and routes values, messages, MIDI and host keys to it.
// Everything here runs on the UI thread.
#pragma once

#include <functional>
#include <memory>

#include "framework/editor_bridge.h"
#include "framework/editor_size.h"
#include "framework/gfx_surface.h"

namespace ikit::igfx {

class IGfxEditorBridge : public IEditorBridge {
public:
    // Returns a new graphics object, owned by the delegate from then on.
    using GraphicsFactory = std::function<IGfxSurface*()>;
    using LayoutFunction = std::function<void(IGfxSurface* graphics)>;

    explicit IGfxEditorBridge(int paramCount);
    ~IGfxEditorBridge() override;

    void* OpenEditorWindow(void* parent) override;
    void CloseEditorWindow() override;
    void OnHostResizedEditor(int width, int height) override;
    bool OnHostKeyDown(const KeyPress& key) override;
    bool OnHostKeyUp(const KeyPress& key) override;
    void PushValueToTaggedControl(int controlTag, double normalized) override;
    void PushMessageToTaggedControl(int controlTag, int messageTag, int size, const void* data) override;
    void PushMidiToControls(const MidiMessage& message) override;
    void PushParamValueToControls(int paramIndex, double value, bool normalized) override;
    bool WriteEditorSize(StateChunk& chunk) const override;
    // A record that does not fit, or holds a negative size or a negative or
    // non-finite scale, changes nothing and gives -1.
    int ReadEditorSize(const StateChunk& chunk, int pos) override;
    // The host's content scale is kept, also while no editor is open, and is
    // the editor's screen scale from then on. Only usable screen scales
    // (IsUsableScreenScale).
    void OnScreenScaleChanged(float scale) override;

    virtual IGfxSurface* MakeEditorGraphics();
    virtual void LayoutEditor(IGfxSurface* graphics);

    void SetGraphicsFactory(GraphicsFactory factory) { factory_ = std::move(factory); }
    void SetLayoutFunction(LayoutFunction layout) { layout_ = std::move(layout); }
    // The open editor's graphics object, or null.
    IGfxSurface* GetGraphics() const { return graphics_.get(); }
    // Size and scale kept while the editor is closed (zeros until known).
    EditorSize SavedEditorSize() const { return saved_; }
    // The host's content scale, or 0 while the host has given none (the
    // window's own DPI rules then).
    float HostScreenScale() const { return hostScreenScale_; }
    // The next editor follows its window's DPI again.
    void ForgetHostScreenScale() { hostScreenScale_ = 0.0f; }
    // The editor's size in pixels were it to open now at this screen scale:
    // the open or kept size at its draw scale, else the size held here (the
    // configured one until an editor has opened), rounded as the graphics
    // object rounds its window size.
    void OpeningEditorSize(float screenScale, int& width, int& height) const;

private:
    GraphicsFactory factory_;
    LayoutFunction layout_;
    std::unique_ptr<IGfxSurface> graphics_;  // destroyed before the functions
    EditorSize saved_;
    float hostScreenScale_ = 0.0f;
    bool closing_ = false;
};

}  // namespace ikit::igfx
