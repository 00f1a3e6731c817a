/*
 * Implements the editor surface's control bookkeeping, the delivery of plug-in values and messages
 * to controls, and resizing. Controls live in two pointer lists plus four owned special controls,
 * and VisitAllControls walks them in one fixed order for most bulk operations. ResizeEditor and
 * ApplyScreenScale share one sequence: request the window size, resize the platform window, notify
 * every control, mark everything dirty, then run the OnResizeOrRescale hook.
 */
#include "graphics/igfx.h"

#include <algorithm>
#include <cmath>

namespace ikit::igfx {

IGfx::IGfx(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale)
    : width_(width), height_(height), fps_(fps), drawScale_(drawScale), delegate_(delegate)
{
    captures_.reserve(16);
}

IGfx::~IGfx()
{
    // No platform call while the object comes apart.
    cursorHidden_ = false;
    DeleteAllControls();
}

IWidget* IGfx::AddControl(IWidget* control, int tag, const char* group)
{
    if (!control)
        return nullptr;
    // The tag is claimed before the control is touched, so a duplicate tag rejects it untouched;
    // emplace leaves the existing mapping in place, and negative tags are never mapped.
    if (tag >= 0 && !tagMap_.emplace(tag, control).second)
        return nullptr;
    control->SetDelegate(delegate_);
    control->SetGraphics(this);
    control->OnInit();
    control->OnResize();
    control->OnRescale();
    control->SetGroup(group);
    // On failure the tag and both links are undone so the caller can keep the control, although
    // its init, resize and rescale hooks have already run.
    if (!controls_.Add(control)) {
        if (tag >= 0)
            tagMap_.erase(tag);
        control->SetGraphics(nullptr);
        control->SetDelegate(nullptr);
        return nullptr;
    }
    // OnAttached runs only once the control is in the list.
    control->OnAttached();
    return control;
}

IWidget* IGfx::ControlWithTag(int tag) const
{
    const auto entry = tagMap_.find(tag);
    return entry != tagMap_.end() ? entry->second : nullptr;
}

void IGfx::VisitListedControls(const ControlVisitor& visit) const
{
    for (int i = 0; i < controls_.Count(); ++i)
        visit(*controls_.Get(i));
}

void IGfx::VisitAllControls(const ControlVisitor& visit) const
{
    VisitListedControls(visit);
    // The fixed order is performance display, corner resizer, text entry, in-editor menu; absent
    // ones are skipped.
    for (const OwnedControl* special : {&performanceDisplay_, &cornerResizer_, &textEntry_, &inEditorMenu_})
        if (*special)
            visit(**special);
    for (int i = 0; i < secondControls_.Count(); ++i)
        visit(*secondControls_.Get(i));
}

void IGfx::UpdatePeerControls(IWidget* control, int valueIndex)
{
    const int paramIndex = control->GetParamIdx(valueIndex);
    if (paramIndex < 0)
        return;
    const double value = control->GetValue(valueIndex);
    VisitListedControls([&](IWidget& peer) {
        // The source control gets slot -1 and is skipped, as is any peer that reports no slot for
        // the parameter.
        const int slot = &peer != control ? peer.ValueIndexForParam(paramIndex) : -1;
        if (slot >= 0)
            peer.ReceiveValueFromDelegate(value, slot);
    });
}

void IGfx::MarkAllControlsDirty()
{
    VisitAllControls([](IWidget& control) { control.MarkDirty(false, -1); });
}

void IGfx::MarkAllControlsClean()
{
    VisitAllControls([](IWidget& control) { control.ClearDirty(); });
}

void IGfx::DeleteAllControls()
{
    // Captures are dropped before any control is disposed, so their gestures end while the
    // controls still exist.
    DropAllCaptures();
    ShowHiddenCursor();
    mouseOver_ = nullptr;
    mouseOverIndex_ = -1;
    // Owners of prompts and menus go with the controls.
    textEntryOwner_ = nullptr;
    popupOwner_ = nullptr;
    inEditorMenu_.reset();
    textEntry_.reset();
    cornerResizer_.reset();
    performanceDisplay_.reset();
    // Each pass removes the last control from the list before disposing of it, so the list never
    // holds a disposed pointer.
    for (int count = secondControls_.Count(); count > 0; count = secondControls_.Count()) {
        IWidget* control = secondControls_.Get(count - 1);
        secondControls_.Delete(count - 1);
        DisposeControl(control);
    }
    // The tag map is cleared before the listed controls it points to are disposed.
    tagMap_.clear();
    for (int count = controls_.Count(); count > 0; count = controls_.Count()) {
        IWidget* control = controls_.Get(count - 1);
        controls_.Delete(count - 1);
        DisposeControl(control);
    }
    controls_.Empty();
}

void IGfx::DetachDelegate()
{
    delegate_ = nullptr;
    // Forget rather than CloseAll, so no gesture end is sent to a host that is gone.
    gestures_.Forget();
    VisitAllControls([](IWidget& control) { control.SetDelegate(nullptr); });
}

void IGfx::DeliverValueToTaggedControl(int tag, double normalized)
{
    if (IWidget* control = ControlWithTag(tag))
        control->ReceiveValueFromDelegate(normalized, 0);
}

void IGfx::DeliverMessageToTaggedControl(int tag, int messageTag, int size, const void* data)
{
    if (IWidget* control = ControlWithTag(tag))
        control->OnMsgFromDelegate(messageTag, size, data);
}

void IGfx::DeliverMidiToControls(const MidiMessage& message)
{
    VisitListedControls([&](IWidget& control) {
        if (control.GetWantsMidi())
            control.OnMidi(message);
    });
}

void IGfx::DeliverParamValueToControls(int paramIndex, double normalized)
{
    VisitListedControls([&](IWidget& control) {
        // A control bound to the parameter on several slots receives the value on each of them.
        for (int slot = 0; slot < control.NValues(); ++slot)
            if (control.GetParamIdx(slot) == paramIndex)
                control.ReceiveValueFromDelegate(normalized, slot);
    });
}

void IGfx::ResizeEditor(int width, int height, float drawScale, bool platformResize)
{
    if (delegate_)
        delegate_->ConstrainEditorSize(width, height);
    // Clamped to the constraints: with 0.5..4, a request of 6 becomes 4, while NaN or infinity
    // keeps the current draw scale.
    const float scale = std::isfinite(drawScale) ? std::min(maxScale_, std::max(minScale_, drawScale)) : drawScale_;
    // An unchanged size and scale returns here, leaving captures and the cursor alone.
    if (width == width_ && height == height_ && scale == drawScale_)
        return;
    DropAllCaptures();
    ShowHiddenCursor();
    width_ = width;
    height_ = height;
    drawScale_ = scale;
    if (cornerResizer_)
        cornerResizer_->OnRescale();
    PlatformResize(RequestWindowSize(platformResize));
    VisitAllControls([](IWidget& control) { control.OnResize(); });
    MarkAllControlsDirty();
    OnResizeOrRescale();
    if (layoutOnResize_ && delegate_)
        delegate_->LayoutEditor(this);
    AfterEditorResized();
}

bool IGfx::RequestWindowSize(bool tellHost)
{
    if (!delegate_)
        return false;
    // The window scale is asked once per dimension, and the products stay in float.
    const int w = EditorWindowPixels(width_, drawScale_, GetPlatformWindowScale());
    const int h = EditorWindowPixels(height_, drawScale_, GetPlatformWindowScale());
    return delegate_->RequestEditorResize(w, h, tellHost);
}

void IGfx::SetScaleConstraints(float a, float b)
{
    // The arguments may come in either order: (4, 0.5) gives min 0.5 and max 4.
    minScale_ = std::min(a, b);
    maxScale_ = std::max(a, b);
}

void IGfx::ApplyScreenScale(float scale)
{
    if (!IsUsableScreenScale(scale))
        return;
    screenScale_ = scale;
    // Unlike ResizeEditor, the host is always told here.
    PlatformResize(RequestWindowSize(true));
    VisitAllControls([](IWidget& control) { control.OnRescale(); });
    MarkAllControlsDirty();
    OnResizeOrRescale();
}

void IGfx::EnableTooltips(bool on)
{
    tooltips_ = on;
    if (on)
        mouseOverEvents_ = true;
}

int IGfx::SetPlatformCursor(int shape)
{
    // The previous shape is returned so the caller can restore it later.
    const int previous = cursorShape_;
    cursorShape_ = shape;
    return previous;
}

}  // namespace ikit::igfx
