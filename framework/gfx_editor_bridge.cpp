/*
 * Runs the graphics object's life. The first open creates it through the factory and reapplies the
 * size kept in saved_. Closing copies its size into saved_ before destroying it. State reads and
 * writes use the live object when there is one, and saved_ otherwise. Each push and key handler
 * first checks graphics_, so calls made while the editor is closed do not reach the graphics
 * object. The MIDI and parameter-value pushes still call their UI hooks.
 */
#include "framework/gfx_editor_bridge.h"

#include <cmath>

namespace ikit::igfx {

IGfxEditorBridge::IGfxEditorBridge(int paramCount) : IEditorBridge(paramCount) {}

IGfxEditorBridge::~IGfxEditorBridge()
{
    if (graphics_) {
        // Detaching first means the object's teardown calls nothing back on this partly destroyed
        // delegate.
        graphics_->DetachDelegate();
        graphics_.reset();
    }
}

void* IGfxEditorBridge::OpenEditorWindow(void* parent)
{
    if (!graphics_) {
        graphics_.reset(MakeEditorGraphics());
        // Only a fully known size is applied; otherwise the object keeps the size it was created
        // with.
        if (graphics_ && IsKnownEditorSize(saved_))
            graphics_->ResizeEditor(saved_.width, saved_.height, saved_.drawScale, true);
    }
    // With no factory, or a factory that returns null, the host receives null.
    return graphics_ ? graphics_->OpenPlatformWindow(parent) : nullptr;
}

void IGfxEditorBridge::CloseEditorWindow()
{
    // The closing_ guard turns a re-entrant close into a no-op while the first one finishes.
    if (closing_)
        return;  // closing the window can bring us back here
    closing_ = true;
    OnEditorClosing();
    if (graphics_) {
        // The size is taken before closing, while the object still describes the open editor.
        saved_ = {graphics_->Width(), graphics_->Height(), graphics_->DrawScale()};
        graphics_->CloseEditorPlatformWindow();
        graphics_.reset();
    }
    closing_ = false;
}

void IGfxEditorBridge::OnHostResizedEditor(int width, int height)
{
    if (!graphics_)
        return;
    float scale = graphics_->GetPlatformWindowScale();
    // The negated test also catches NaN. The host gives device pixels, so 1200 x 800 at window
    // scale 2 resizes to 600 x 400 editor units at draw scale 1.
    if (!(scale > 0.0f))
        scale = 1.0f;
    graphics_->ResizeEditor(static_cast<int>(width / scale), static_cast<int>(height / scale), 1.0f, false);
}

bool IGfxEditorBridge::OnHostKeyDown(const KeyPress& key)
{
    if (!graphics_)
        return false;
    float x = 0.0f, y = 0.0f;
    graphics_->GetMousePosition(x, y);
    return graphics_->OnKeyDown(x, y, key);
}

bool IGfxEditorBridge::OnHostKeyUp(const KeyPress& key)
{
    if (!graphics_)
        return false;
    float x = 0.0f, y = 0.0f;
    graphics_->GetMousePosition(x, y);
    return graphics_->OnKeyUp(x, y, key);
}

void IGfxEditorBridge::PushValueToTaggedControl(int controlTag, double normalized)
{
    if (graphics_)
        graphics_->DeliverValueToTaggedControl(controlTag, normalized);
}

void IGfxEditorBridge::PushMessageToTaggedControl(int controlTag, int messageTag, int size, const void* data)
{
    if (graphics_)
        graphics_->DeliverMessageToTaggedControl(controlTag, messageTag, size, data);
}

void IGfxEditorBridge::PushMidiToControls(const MidiMessage& message)
{
    if (graphics_)
        graphics_->DeliverMidiToControls(message);
    // The UI hook runs whether or not the editor is open.
    OnUIMidiMessage(message);
}

void IGfxEditorBridge::PushParamValueToControls(int paramIndex, double value, bool normalized)
{
    if (graphics_) {
        if (!normalized) {
            const IParam* param = GetParam(paramIndex);
            // An unknown index sends 0.
            value = param ? param->NormalizeValue(value) : 0.0;
        }
        graphics_->DeliverParamValueToControls(paramIndex, value);
    }
    OnUIParamChange(paramIndex, kSourceEditorDelegate);
}

bool IGfxEditorBridge::WriteEditorSize(StateChunk& chunk) const
{
    // A closed editor writes saved_, which is all zeros when no size was ever known.
    const EditorSize size = graphics_
        ? EditorSize{graphics_->Width(), graphics_->Height(), graphics_->DrawScale()}
        : saved_;
    return AppendEditorSizeRecord(chunk, size);
}

int IGfxEditorBridge::ReadEditorSize(const StateChunk& chunk, int pos)
{
    EditorSize size;
    const int next = ReadEditorSizeRecord(chunk, pos, size);
    // Zeros are allowed ("not known"); anything else must be a usable size.
    if (next < 0 || size.width < 0 || size.height < 0 || !std::isfinite(size.drawScale) || size.drawScale < 0.0f)
        return -1;
    // When closed, the record is kept as it is, zeros included, and is applied at the next open
    // only if fully known. When open, a partial record leaves the live size alone but still
    // returns the position after it.
    if (!graphics_)
        saved_ = size;
    else if (IsKnownEditorSize(size))
        graphics_->ResizeEditor(size.width, size.height, size.drawScale, true);
    return next;
}

void IGfxEditorBridge::OnScreenScaleChanged(float scale)
{
    // A refused scale leaves the previous host scale in place.
    if (!IsUsableScreenScale(scale))
        return;
    hostScreenScale_ = scale;
    if (graphics_)
        graphics_->ApplyScreenScale(scale);
}

void IGfxEditorBridge::OpeningEditorSize(float screenScale, int& width, int& height) const
{
    // The live object comes first, then a fully known saved size, then EditorWidth/EditorHeight at
    // draw scale 1. A saved 400 x 300 at draw scale 1.5 and screen scale 2 gives 600*2 = 1200 by
    // 450*2 = 900.
    const EditorSize size = graphics_ ? EditorSize{graphics_->Width(), graphics_->Height(), graphics_->DrawScale()}
                            : IsKnownEditorSize(saved_) ? saved_
                                                        : EditorSize{EditorWidth(), EditorHeight(), 1.0f};
    width = EditorWindowPixels(size.width, size.drawScale, screenScale);
    height = EditorWindowPixels(size.height, size.drawScale, screenScale);
}

IGfxSurface* IGfxEditorBridge::MakeEditorGraphics()
{
    // Without a factory no graphics object exists and the editor cannot open.
    return factory_ ? factory_() : nullptr;
}

void IGfxEditorBridge::LayoutEditor(IGfxSurface* graphics)
{
    if (layout_)
        layout_(graphics);
}

}  // namespace ikit::igfx
