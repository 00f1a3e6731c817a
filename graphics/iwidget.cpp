/*
 * Implements the base control. Its value slots pair a parameter index with a value that is kept in
 * 0..1, and they carry edits both ways. Values from the plug-in arrive through
 * ReceiveValueFromDelegate and only mark the control for redraw. Values from the user
 * (ApplyUserValue, ValueFromPointer, ResetToDefault) reach MarkDirty with triggerAction set, which
 * clamps the slots, sends each bound slot to the graphics object or the delegate, and then runs
 * the action function. Animation is a function plus a start time and duration, read by
 * AnimationProgress and dropped by FinishAnimation.
 */
#include "graphics/iwidget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "graphics/igfx.h"
#include "graphics/steady_clock_ms.h"

namespace ikit::igfx {

// Delegates to the list constructor, so paramIndex -1 still makes one unbound slot.
IWidget::IWidget(const IRect& bounds, int paramIndex, IActionFunction action)
    : IWidget(bounds, {paramIndex}, std::move(action))
{
}

IWidget::IWidget(const IRect& bounds, std::initializer_list<int> paramIndices, IActionFunction action)
    : rect_(bounds), targetRect_(bounds), actionFunc_(std::move(action))
{
    // An empty list leaves no slots: NValues is 0, every indexed call fails HasSlot, and
    // MarkDirty's loops do nothing.
    for (int paramIndex : paramIndices)
        slots_.push_back({paramIndex, 0.0});
}

IWidget::~IWidget() = default;

#ifndef IKIT_STANDALONE
vst3::tresult VST3_CALL IWidget::queryInterface(const vst3::TUID iid, void** obj)
{
    if (obj && vst3::sameUid(iid, vst3::IContextMenuTarget::iid)) {
        // The reference is added before the pointer is handed out, and the caller releases it.
        addRef();
        *obj = static_cast<vst3::IContextMenuTarget*>(this);
        return vst3::kResultOk;
    }
    return FObject::queryInterface(iid, obj);
}

vst3::tresult VST3_CALL IWidget::executeMenuItem(vst3::int32 tag)
{
    OnContextMenuSelection(tag);
    return vst3::kResultOk;
}

bool IWidget::isTypeOf(const char* name, bool includeBases) const
{
    return sameName(name, "IWidget") || (includeBases && FObject::isTypeOf(name, true));
}
#endif

void IWidget::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
    // With several slots ValueIndexAt gives -1, and PromptUserInput then returns without
    // prompting.
    if (mod.right)
        PromptUserInput(ValueIndexAt(x, y));
}

void IWidget::OnMouseDblClick(float x, float y, const MouseModifiers&)
{
    // With several slots the index is -1, and ResetToDefault then resets every slot.
    ResetToDefault(ValueIndexAt(x, y));
}

void IWidget::OnMouseOver(float, float, const MouseModifiers&)
{
    const bool was = mouseIsOver_;
    mouseIsOver_ = true;
    // Redraws only on the change from out to over, not on every move inside the control.
    if (!was)
        MarkDirty(false, -1);
}

void IWidget::OnMouseOut()
{
    const bool was = mouseIsOver_;
    mouseIsOver_ = false;
    if (was)
        MarkDirty(false, -1);
}

void IWidget::OnDropMultiple(const std::vector<const char*>& paths)
{
    if (!paths.empty())
        OnDrop(paths.front());
}

bool IWidget::DispatchEventHandler(const IWidgetEvent& event)
{
    const auto handler = eventHandlers_.find(event.code);
    if (handler == eventHandlers_.end())
        return false;
    // Set before the handler runs, so the handler can read the code through LastEventCode.
    lastEventCode_ = event.code;
    handler->second(this, event);
    return true;
}

void IWidget::BindParam(int paramIndex, int valueIndex)
{
    if (!HasSlot(valueIndex))
        throw std::out_of_range("invalid vector subscript");
    slots_[valueIndex].paramIndex = paramIndex;
    MarkDirty(false, -1);
}

int IWidget::ValueIndexAt(float, float) const
{
    return NValues() == 1 ? 0 : -1;
}

void IWidget::ReceiveValueFromDelegate(double value, int valueIndex)
{
    // Rejects NaN and infinities, which would otherwise poison the slot and the comparison below.
    if (!HasSlot(valueIndex) || !std::isfinite(value))
        return;
    // A held control would otherwise be pulled back by the echo of its own edit.
    if (graphics_ && graphics_->IsCaptured(this))
        return;
    if (value == slots_[valueIndex].value)
        return;
    StoreValue(value, valueIndex);
    // No action: the value came from the plug-in, so sending it back would echo it.
    MarkDirty(false, -1);
}

void IWidget::ApplyUserValue(double value, int valueIndex)
{
    // Unlike the delegate path, a captured control still takes this value.
    if (!HasSlot(valueIndex) || !std::isfinite(value) || value == slots_[valueIndex].value)
        return;
    StoreValue(value, valueIndex);
    MarkDirty(true, valueIndex);
}

void IWidget::ResetToDefault(int valueIndex)
{
    // A single-slot control always resets slot 0, even when -1 is asked.
    if (NValues() == 1)
        valueIndex = 0;
    for (int i = 0; i < NValues(); ++i) {
        if (valueIndex >= 0 && i != valueIndex)
            continue;
        // Unbound slots, and parameters missing from the delegate, keep their value.
        if (const IParam* param = GetParam(i))
            StoreValue(param->GetDefaultValue(true), i);
    }
    // The action fires even when no slot had a parameter to reset from.
    MarkDirty(true, valueIndex);
}

void IWidget::StoreValue(double value, int valueIndex)
{
    if (HasSlot(valueIndex) && std::isfinite(value))
        slots_[valueIndex].value = value;
}

void IWidget::SetPosition(float x, float y)
{
    // Negative coordinates stop at 0: SetPosition(-10, 30) puts the left edge at 0 and the top at
    // 30.
    x = std::max(x, 0.0f);
    y = std::max(y, 0.0f);
    const float dx = x - rect_.left, dy = y - rect_.top;
    rect_ = rect_.Translated(dx, dy);
    mouseIsOver_ = false;
    // Runs after rect_ moves but before targetRect_ does, so an override still sees the old target
    // rect.
    OnResize();
    targetRect_ = targetRect_.Translated(dx, dy);
    mouseIsOver_ = false;
}

void IWidget::SetSize(float width, float height)
{
    // A negative size becomes 0. The target rect is reset to the new rect, so a custom hit area is
    // dropped.
    rect_ = {rect_.left, rect_.top, rect_.left + std::max(width, 0.0f), rect_.top + std::max(height, 0.0f)};
    targetRect_ = rect_;
    mouseIsOver_ = false;
    OnResize();
}

void IWidget::SetHidden(bool hidden)
{
    hidden_ = hidden;
    MarkDirty(false, -1);
}

void IWidget::SetGreyedOut(bool greyedOut)
{
    greyedOut_ = greyedOut;
    // Greyed-out controls draw at a quarter weight.
    blend_.weight = greyedOut ? 0.25f : 1.0f;
    MarkDirty(false, -1);
}

bool IWidget::IsHit(float x, float y) const
{
    return targetRect_.ContainsPoint(x, y);
}

void IWidget::MarkDirty(bool triggerAction, int valueIndex)
{
    // With one slot, any index (even -1 or out of range) maps to slot 0.
    if (NValues() == 1)
        valueIndex = 0;
    for (int i = 0; i < NValues(); ++i)
        if (valueIndex < 0 || i == valueIndex)
            StoreValue(std::clamp(slots_[i].value, 0.0, 1.0), i);
    dirty_ = true;
    if (!triggerAction)
        return;
    // Sends run after the clamp, so the plug-in only receives values in 0..1.
    for (int i = 0; i < NValues(); ++i)
        if (valueIndex < 0 || i == valueIndex)
            SendSlotToPlugin(i);
    if (actionFunc_)
        actionFunc_(this);
}

void IWidget::SendSlotToPlugin(int valueIndex)
{
    // Does no bounds check, so the caller must pass a valid slot index.
    const int paramIndex = slots_[valueIndex].paramIndex;
    if (paramIndex < 0)
        return;
    const double value = slots_[valueIndex].value;
    // With a graphics object, the peer controls bound to the same parameter are updated as well.
    // Only without one does the value go straight to the delegate.
    if (graphics_) {
        graphics_->SendParamEditFromUI(paramIndex, value);
        graphics_->UpdatePeerControls(this, valueIndex);
    } else if (delegate_) {
        delegate_->SetParamFromUserInterface(paramIndex, value);
    }
}

void IWidget::ValueFromPointer(float x, float y, int direction, const IRect& bounds, int valueIndex,
                               double minimum, double maximum)
{
    // A bounds without extent along the drag has no position to give.
    const float extent = direction != 0 ? bounds.Width() : bounds.Height();
    if (!(extent > 0.0f))
        return;
    // min/max rather than clamp: the other axis of bounds may run backwards.
    x = std::min(std::max(x, bounds.left), bounds.right);
    y = std::min(std::max(y, bounds.top), bounds.bottom);
    // A horizontal drag gives 0 at the left edge. A vertical drag is inverted: with top 100,
    // bottom 200 and y 150, v = 1 - 50/100 = 0.5.
    double v = direction != 0 ? (x - bounds.left) / static_cast<double>(extent)
                              : 1.0 - (y - bounds.top) / static_cast<double>(extent);
    // Checked before the bounds, which would turn a NaN into the minimum.
    if (!std::isfinite(v))
        return;
    // Rounds to thousandths, so 0.12345 becomes 0.123.
    v = std::round(v / 0.001) * 0.001;
    // MarkDirty still clamps to 0..1 afterwards, whatever minimum and maximum are.
    v = std::min(maximum, std::max(minimum, v));
    for (int i = 0; i < NValues(); ++i)
        if (valueIndex < 0 || i == valueIndex)
            StoreValue(v, i);
    MarkDirty(true, valueIndex);
}

void IWidget::DrawAutomationMark(IGfx& g)
{
    // A dot of radius 2 placed 5 units in from the top-right corner.
    if (highlighted_)
        g.FillCircle(highlightColour_, targetRect_.right - 5.0f, targetRect_.top + 5.0f, 2.0f);
}

void IWidget::FinishAnimation()
{
    // Cleared first so that NeedsRedraw falls back to dirty_. The end function runs last and may
    // set a new animation.
    animationFunc_ = nullptr;
    MarkDirty(false, -1);
    if (animationEndFunc_)
        animationEndFunc_(this);
}

IParam* IWidget::GetParam(int valueIndex) const
{
    const int paramIndex = GetParamIdx(valueIndex);
    return paramIndex >= 0 && delegate_ ? delegate_->GetParam(paramIndex) : nullptr;
}

int IWidget::GetParamIdx(int valueIndex) const
{
    return HasSlot(valueIndex) ? slots_[valueIndex].paramIndex : -1;
}

double IWidget::GetValue(int valueIndex) const
{
    return HasSlot(valueIndex) ? slots_[valueIndex].value : 0.0;
}

int IWidget::ValueIndexForParam(int paramIndex) const
{
    // When several slots share the parameter, the first one wins.
    for (int i = 0; i < NValues(); ++i)
        if (slots_[i].paramIndex == paramIndex)
            return i;
    return -1;
}

void IWidget::PromptUserInput(int valueIndex)
{
    const IParam* param = GetParam(valueIndex);
    // promptDisabled_ starts true, so a control must enable prompts before a right click opens
    // one.
    if (valueIndex < 0 || !param || promptDisabled_ || !graphics_)
        return;
    // Choices get the whole control as their menu anchor; typed values a small box in its middle.
    const IRect area = param->ValueTextCount() > 0
        ? rect_
        : IRect(rect_.CentreX() - 20.0f, rect_.CentreY() - 8.0f, rect_.CentreX() + 20.0f, rect_.CentreY() + 8.0f);
    graphics_->PromptForParamValue(this, area, valueIndex);
    MarkDirty(false, -1);
}

void IWidget::BeginAnimation(double durationMs)
{
    animationStart_ = SteadyClockMs();
    animationDuration_ = durationMs;
}

double IWidget::AnimationProgress() const
{
    if (!animationFunc_)
        return 0.0;
    // A zero, negative or NaN duration reads as finished.
    if (!(animationDuration_ > 0.0))
        return 1.0;
    // Not clamped: 300 ms into a 200 ms animation gives 1.5.
    return (SteadyClockMs() - animationStart_) / animationDuration_;
}

void IWidget::Animate()
{
    // The function may finish the animation, which drops it while it runs.
    if (const IActionFunction step = animationFunc_)
        step(this);
}

void DisposeControl(IWidget* control)
{
    if (!control)
        return;
    control->SetGraphics(nullptr);
    control->SetDelegate(nullptr);
#ifndef IKIT_STANDALONE
    // Drops this reference and leaves deletion to the count. The standalone build has no count, so
    // it deletes directly.
    control->release();
#else
    delete control;
#endif
}

}  // namespace ikit::igfx
