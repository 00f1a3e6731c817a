// Input dispatch of the graphics object: hit test, pointer capture, mouse-over,
// keys, the corner-resize drag and the host edit gestures around presses.
#include <algorithm>
#include <cmath>

#include "framework/trace.h"
#include "graphics/igfx.h"

namespace ikit::igfx {

// The special controls are checked in a fixed order, and all of them come before the listed
// controls, so they sit above every listed control.
IWidget* IGfx::FindSpecialControlAt(float x, float y) const
{
    // While a value is being typed the entry takes every press, wherever it lands.
    if (textEntry_ && textEntryOwner_)
        return textEntry_.get();
    if (cornerResizer_ && cornerResizer_->GetRect().ContainsPoint(x, y))
        return cornerResizer_.get();
    if (performanceDisplay_ && performanceDisplay_->GetRect().ContainsPoint(x, y))
        return performanceDisplay_.get();
    return nullptr;
}

int IGfx::FindListedControlAt(float x, float y, bool mouseOver) const
{
    if (mouseOver && !mouseOverEvents_)
        return -1;
    // The background never gets hover.
    const int lowest = mouseOver ? 1 : 0;
    // The walk runs from the last control down, so the one drawn on top wins. Index 0 is left out
    // only for hover.
    for (int i = controls_.Count() - 1; i >= lowest; --i) {
        const IWidget* control = controls_.Get(i);
        if (control->IsHidden() || control->GetIgnoreMouse())
            continue;
        // A greyed control is hit only if it opted in for this kind of event, hover or press.
        if (control->IsGreyedOut()
            && !(mouseOver ? control->GetMouseOverWhenGreyed() : control->GetMouseEventsWhenGreyed()))
            continue;
        if (control->IsHit(x, y))
            return i;
    }
    return -1;
}

IWidget* IGfx::FindControlAt(float x, float y, bool capture, bool mouseOver, uint64_t touchId)
{
    // An existing capture for this touch id wins wherever the pointer now is. A drag that leaves a
    // control therefore stays with that control.
    if (const auto held = captures_.find(touchId); held != captures_.end())
        return held->second;
    int index = -1;
    IWidget* result = FindSpecialControlAt(x, y);
    if (!result) {
        index = FindListedControlAt(x, y, mouseOver);
        result = controls_.Get(index);
    }
    if (capture && result) {
        // This touch id holds nothing (see above), so any holder is another one.
        if (multiTouch_ && !result->GetWantsMultiTouch() && IsCaptured(result))
            return nullptr;
        // The capture is stored under the touch id, where OnMouseDrag and OnMouseUp find it.
        captures_[touchId] = result;
    }
    // When a special control was hit, index is still -1, so the hover index records no listed
    // control.
    if (mouseOver)
        mouseOverIndex_ = index;
    return result;
}

bool IGfx::IsCaptured(const IWidget* control) const
{
    return std::any_of(captures_.begin(), captures_.end(),
                       [control](const auto& entry) { return entry.second == control; });
}

void IGfx::OnMouseDown(const std::vector<MouseEvent>& events)
{
    // The press position is kept only for a single-pointer press. ResizeFromDrag divides by it in
    // mode 0.
    if (events.size() == 1) {
        mouseDownX_ = events[0].x;
        mouseDownY_ = events[0].y;
    }
    for (const MouseEvent& e : events) {
        IWidget* control = FindControlAt(e.x, e.y, true, false, e.modifiers.touchId);
        if (!control)
            continue;
        // A negative value index is clamped to slot 0 before the parameter is looked up.
        const int paramIndex = control->GetParamIdx(std::max(control->ValueIndexAt(e.x, e.y), 0));
        if (e.modifiers.right && paramIndex >= 0) {
            // Any held press ends here, before the host's menu takes over.
            DropAllCaptures();
            ShowHiddenCursor();
            ShowHostContextMenuForParam(control, paramIndex, e.x, e.y);
            return;
        }
        // A gesture opens for each slot bound to a parameter, before the control's own
        // OnMouseDown. Edits that the control sends from that call then fall inside an open
        // gesture.
        for (int slot = 0; slot < control->NValues(); ++slot)
            if (control->GetParamIdx(slot) >= 0)
                BeginGesture(e.modifiers.touchId, control->GetParamIdx(slot));
        control->OnMouseDown(e.x, e.y, e.modifiers);
    }
}

void IGfx::OnMouseUp(const std::vector<MouseEvent>& events)
{
    for (const MouseEvent& e : events) {
        if (const auto held = captures_.find(e.modifiers.touchId); held != captures_.end())
            held->second->OnMouseUp(e.x, e.y, e.modifiers);
        // What this touch id began ends, even if the control was rebound since.
        DropCapture(e.modifiers.touchId);
    }
    // Ending a resize in mode 0 rescales and repaints every control. Other modes repaint only the
    // corner resizer.
    if (resizing_) {
        resizing_ = false;
        if (resizeMode_ == 0) {
            VisitAllControls([](IWidget& control) { control.OnRescale(); });
            MarkAllControlsDirty();
        } else if (cornerResizer_) {
            cornerResizer_->MarkDirty(false, -1);
        }
    }
    // Hover is refreshed only for a single primary pointer, touch id 0.
    if (events.size() == 1 && events[0].modifiers.touchId == 0)
        UpdateMouseOver(events[0].x, events[0].y, events[0].modifiers);
}

void IGfx::OnMouseDrag(const std::vector<MouseEvent>& events)
{
    // While resizing, a single-pointer drag resizes the editor and does not reach any control.
    if (resizing_ && events.size() == 1) {
        ResizeFromDrag(events[0].x, events[0].y);
        return;
    }
    if (captures_.empty())
        return;
    // A platform text entry takes no drags; the in-editor one is the only receiver while typing.
    if (textEntryOwner_ && !textEntry_)
        return;
    for (const MouseEvent& e : events) {
        const auto held = captures_.find(e.modifiers.touchId);
        if (held == captures_.end() || (textEntryOwner_ && held->second != textEntry_.get()))
            continue;
        // Drags with no movement are not passed on.
        if (e.dX == 0.0f && e.dY == 0.0f)
            continue;
        held->second->OnMouseDrag(e.x, e.y, e.dX, e.dY, e.modifiers);
    }
}

void IGfx::ResizeFromDrag(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const float s = drawScale_;
    if (resizeMode_ == 0) {
        // A press on the window's edge line has no ratio to give: ResizeEditor keeps the scale.
        ResizeEditor(width_, height_, std::min(s * x / mouseDownX_, s * y / mouseDownY_), true);
        return;
    }
    constexpr float kLimit = 1.0e6f;  // far beyond any editor, and safely inside int
    // In other modes the pointer position becomes the new size, clamped and then truncated; for
    // example, 640.7 becomes 640.
    ResizeEditor(static_cast<int>(std::clamp(x, -kLimit, kLimit)), static_cast<int>(std::clamp(y, -kLimit, kLimit)),
                 s, true);
}

bool IGfx::OnMouseDblClick(float x, float y, const MouseModifiers& mod)
{
    IWidget* control = FindControlAt(x, y, true, false, 0);
    if (!control)
        return false;
    // Controls that opt in treat a double click as a fresh press, with gestures and capture taken
    // as in OnMouseDown.
    if (control->GetDblAsSingleClick()) {
        OnMouseDown({MouseEvent{x, y, 0.0f, 0.0f, mod}});
        return true;
    }
    control->OnMouseDblClick(x, y, mod);
    // The double click ends any held press, and its gestures are closed through DropAllCaptures.
    DropAllCaptures();
    ShowHiddenCursor();
    return true;
}

bool IGfx::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    return UpdateMouseOver(x, y, mod) != nullptr;
}

IWidget* IGfx::UpdateMouseOver(float x, float y, const MouseModifiers& mod)
{
    IWidget* control = FindControlAt(x, y, false, true, 0);
    // The previous hover control gets its mouse-out before the new one is recorded. OnMouseOver
    // below is sent on every move, even when the control is unchanged.
    if (control != mouseOver_) {
        if (mouseOver_)
            mouseOver_->OnMouseOut();
        mouseOver_ = control;
    }
    if (control)
        control->OnMouseOver(x, y, mod);
    return control;
}

void IGfx::OnMouseOut()
{
    cursorShape_ = SetPlatformCursor(0);
    VisitAllControls([](IWidget& control) { control.OnMouseOut(); });
    mouseOver_ = nullptr;
    mouseOverIndex_ = -1;
}

bool IGfx::OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta)
{
    IWidget* control = FindControlAt(x, y, false, false, 0);
    if (control)
        control->OnMouseWheel(x, y, mod, delta);
    return control != nullptr;
}

void IGfx::OnDrop(const char* path, float x, float y)
{
    if (IWidget* control = FindControlAt(x, y, false, false, 0))
        control->OnDrop(path);
}

void IGfx::OnDropMultiple(const std::vector<const char*>& paths, float x, float y)
{
    if (IWidget* control = FindControlAt(x, y, false, false, 0))
        control->OnDropMultiple(paths);
}

bool IGfx::OnKeyDown(float x, float y, const KeyPress& key)
{
    TraceCall("IGfx::OnKeyDown", __LINE__, "x:%0.2f, y:%0.2f, key:%.5s", x, y, key.text);
    return DispatchKey(x, y, key, false);
}

bool IGfx::OnKeyUp(float x, float y, const KeyPress& key)
{
    TraceCall("IGfx::OnKeyUp", __LINE__, "x:%0.2f, y:%0.2f, key:%.5s", x, y, key.text);
    return DispatchKey(x, y, key, true);
}

bool IGfx::DispatchKey(float x, float y, const KeyPress& key, bool isRelease)
{
    // A key goes to the control under the pointer; no captured control is consulted, since no
    // touch id is captured here.
    IWidget* control = FindControlAt(x, y, false, false, 0);
    // The background is never asked: keys over it go to the editor-wide handler.
    if (control && control != controls_.Get(0)
        && (isRelease ? control->OnKeyUp(x, y, key) : control->OnKeyDown(x, y, key)))
        return true;
    // If no control handled the key, it falls back to the editor-wide handler, and returns false
    // when there is none.
    return keyHandler_ ? keyHandler_(key, isRelease) : false;
}

void IGfx::ReleaseMouseCapture()
{
    DropAllCaptures();
    ShowHiddenCursor();
}

void IGfx::SendParamEditFromUI(int paramIndex, double normalized)
{
    if (!delegate_)
        return;
    // A perform outside a gesture would not be recorded as automation by every host.
    const bool wrap = !gestures_.IsOpen(paramIndex);
    // The edit is wrapped only when no gesture is open for this parameter. For example, during a
    // drag whose press opened param 3, the value is sent on its own.
    if (wrap)
        delegate_->BeginParamChangeFromUI(paramIndex);
    delegate_->SetParamFromUserInterface(paramIndex, normalized);
    if (wrap)
        delegate_->EndParamChangeFromUI(paramIndex);
}

void IGfx::DropAllCaptures()
{
    // Each open gesture gets its end notification before the captures that began them are cleared.
    gestures_.CloseAll([this](int paramIndex) { EndGesture(paramIndex); });
    captures_.clear();
}

void IGfx::DropCapture(uint64_t touchId)
{
    gestures_.Close(touchId, [this](int paramIndex) { EndGesture(paramIndex); });
    captures_.erase(touchId);
}

void IGfx::BeginGesture(uint64_t touchId, int paramIndex)
{
    // The delegate hears a begin only when gestures_.Open reports true for this touch id and
    // parameter.
    if (gestures_.Open(touchId, paramIndex) && delegate_)
        delegate_->BeginParamChangeFromUI(paramIndex);
}

void IGfx::EndGesture(int paramIndex)
{
    if (delegate_)
        delegate_->EndParamChangeFromUI(paramIndex);
}

void IGfx::ShowHiddenCursor()
{
    // The cursor is shown again only when it was hidden.
    if (cursorHidden_)
        HideMouseCursor(false, true);
}

}  // namespace ikit::igfx
