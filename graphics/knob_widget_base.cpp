/*
 * Gives rotary controls their pointer and wheel handling, working on slot 0. A press copies slot 0
 * into dragValue_ and may hide the cursor until release. Each drag adds the geared distance to
 * dragValue_, then stores a step-snapped copy of it. The wheel moves the stored value directly.
 * Drag and wheel both call MarkDirty with the action, so every change reaches the plug-in.
 */
#include "graphics/knob_widget_base.h"

#include <algorithm>
#include <cmath>

#include "graphics/igfx.h"

namespace ikit::igfx {

void IKnobWidgetBase::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
    mouseDown_ = true;
    // Drags accumulate into this followed value, not into the stored one.
    dragValue_ = GetValue(0);
    if (hideCursor_ && graphics_)
        graphics_->HideMouseCursor(true, true);
    IWidget::OnMouseDown(x, y, mod);
}

void IKnobWidgetBase::OnMouseUp(float, float, const MouseModifiers&)
{
    if (hideCursor_ && graphics_)
        graphics_->HideMouseCursor(false, true);
    mouseDown_ = false;
    MarkDirty(false, -1);
}

void IKnobWidgetBase::OnMouseDrag(float, float, float dX, float dY, const MouseModifiers& mod)
{
    // Control or shift makes the drag ten times finer.
    const double gearing = (mod.control || mod.shift) ? gearing_ * 10.0 : gearing_;
    const IRect r = KnobDragBounds();
    // Moving up raises the value, so the vertical span runs from bottom to top.
    const double span = direction_ == 0 ? r.top - r.bottom : r.right - r.left;
    const double moved = direction_ == 0 ? dY : dX;
    if (!(gearing > 0.0) || span == 0.0)
        return;
    const double next = dragValue_ + moved / span / gearing;
    if (!std::isfinite(next))
        return;
    dragValue_ = std::clamp(next, 0.0, 1.0);
    double value = dragValue_;
    // The stored value snaps; the followed value does not, so slow drags still cross steps.
    if (const IParam* param = SteppedParam())
        value = std::clamp(param->NormalizeValue(param->ValueFromNormalized(value)), 0.0, 1.0);
    StoreValue(value, 0);
    MarkDirty(true, -1);
}

void IKnobWidgetBase::OnMouseWheel(float, float, const MouseModifiers& mod, float delta)
{
    if (!std::isfinite(delta))
        return;
    double value = GetValue(0);
    if (const IParam* param = SteppedParam()) {
        // One event moves one step, whatever the size of its delta.
        const double real = param->ValueFromNormalized(value);
        if (delta != 0.0f)
            value = param->NormalizeValue(delta > 0.0f ? real + param->Step() : real - param->Step());
    } else {
        // Without steps, a delta of 1 adds 0.01, or 0.001 when fine. MarkDirty clamps the result
        // to 0..1.
        value += delta * ((mod.control || mod.shift) ? 0.001 : 0.01);
    }
    StoreValue(value, 0);
    MarkDirty(true, -1);
}

const IParam* IKnobWidgetBase::SteppedParam() const
{
    const IParam* param = GetParam(0);
    return param && (param->Flags() & kFlagStepped) && param->Step() > 0.0 ? param : nullptr;
}

}  // namespace ikit::igfx
