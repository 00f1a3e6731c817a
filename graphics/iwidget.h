// Base of every control of an editor: a rectangle that draws itself, takes
// pointer and key input and holds values in 0..1, each of which may be bound to
// a plug-in parameter. In the plug-in a control is also a reference-counted VST3
// object and a context-menu target, so a host's menu can call back into it.
// UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/gfx_surface.h"
#include "framework/heap_string.h"
#include "framework/iparam.h"
#include "framework/ring_records.h"
#include "graphics/blend_spec.h"
#include "graphics/icolour.h"
#include "graphics/irect.h"
#include "graphics/itext_style.h"
#include "graphics/mouse_event.h"

#ifndef IKIT_STANDALONE
#include "abi/context_menu.h"
#include "base/fobject.h"
#endif

namespace ikit::igfx {

class IGfx;
class IGfxEditorBridge;
class IPopupMenu;
class IWidget;

using IActionFunction = std::function<void(IWidget* control)>;

// What a per-event handler receives; only the code is read.
struct IWidgetEvent {
    int32_t code = 0;
};
using IEventHandler = std::function<void(IWidget* control, const IWidgetEvent& event)>;
using EventHandlerMap = std::unordered_map<int32_t, IEventHandler>;

#ifndef IKIT_STANDALONE
class IWidget : public vst3::FObject, public vst3::IContextMenuTarget {
#else
class IWidget {
#endif
public:
    struct ValueSlot {
        int32_t paramIndex = -1;  // -1: not bound
        double value = 0.0;
    };

    // One value slot bound to paramIndex (-1 for none).
    IWidget(const IRect& bounds, int paramIndex = -1, IActionFunction action = nullptr);
    // One value slot per entry, each bound to its parameter index (-1 for none).
    IWidget(const IRect& bounds, std::initializer_list<int> paramIndices, IActionFunction action = nullptr);
    IWidget(const IWidget&) = delete;
    IWidget& operator=(const IWidget&) = delete;

#ifndef IKIT_STANDALONE
    // The context-menu target is the control itself; every other id is the object's.
    vst3::tresult VST3_CALL queryInterface(const vst3::TUID iid, void** obj) override;
    vst3::uint32 VST3_CALL addRef() override { return FObject::addRef(); }
    vst3::uint32 VST3_CALL release() override { return FObject::release(); }
    vst3::tresult VST3_CALL executeMenuItem(vst3::int32 tag) override;
#endif
    virtual ~IWidget();

    // Input.
    virtual void OnMouseDown(float x, float y, const MouseModifiers& mod);
    virtual void OnMouseUp(float /*x*/, float /*y*/, const MouseModifiers& /*mod*/) {}
    virtual void OnMouseDrag(float /*x*/, float /*y*/, float /*dX*/, float /*dY*/, const MouseModifiers& /*mod*/) {}
    virtual void OnMouseDblClick(float x, float y, const MouseModifiers& mod);
    virtual void OnMouseWheel(float /*x*/, float /*y*/, const MouseModifiers& /*mod*/, float /*delta*/) {}
    virtual bool OnKeyDown(float /*x*/, float /*y*/, const KeyPress& /*key*/) { return false; }
    virtual bool OnKeyUp(float /*x*/, float /*y*/, const KeyPress& /*key*/) { return false; }
    virtual void OnMouseOver(float x, float y, const MouseModifiers& mod);
    virtual void OnMouseOut();
    virtual void SpareHookA() {}
    virtual void OnDrop(const char* /*path*/) {}
    virtual void OnDropMultiple(const std::vector<const char*>& paths);

    // Lifecycle.
    virtual void OnRescale() {}
    virtual void OnResize() {}
    virtual void OnInit() {}
    virtual void OnAttached() {}

    // From the delegate, and results of prompts and menus.
    virtual void OnMsgFromDelegate(int /*messageTag*/, int /*size*/, const void* /*data*/) {}
    virtual void OnMidi(const MidiMessage& /*message*/) {}
    virtual bool DispatchEventHandler(const IWidgetEvent& event);
    virtual void CreateContextMenu(IPopupMenu& /*menu*/) {}
    // Applies the chosen item's position as the real value of the slot's parameter.
    virtual void OnPopupMenuSelection(IPopupMenu* menu, int valueIndex);
    virtual void SpareHookB() {}
    virtual void OnTextEntryCompletion(const char* /*text*/, int /*valueIndex*/) {}
    virtual void OnContextMenuSelection(int /*tag*/) {}

    virtual void Draw(IGfx& g) = 0;
    // While highlighted: a dot in the highlight colour at the target rect's top-right corner.
    virtual void DrawAutomationMark(IGfx& g);

    // Values.
    // Throws std::out_of_range for a value index outside the slots.
    virtual void BindParam(int paramIndex, int valueIndex = 0);
    // 0 with one slot, else -1 (all slots).
    virtual int ValueIndexAt(float x, float y) const;
    virtual void ReceiveValueFromDelegate(double value, int valueIndex);
    virtual void ApplyUserValue(double value, int valueIndex);
    virtual void ResetToDefault(int valueIndex);
    // A non-finite value is not stored: the slot keeps its value.
    virtual void StoreValue(double value, int valueIndex);

    // Appearance and placement.
    virtual void SetTextStyle(const ITextStyle& style) { textStyle_ = style; }
    virtual void SetPosition(float x, float y);
    virtual void SetSize(float width, float height);
    virtual void SetHidden(bool hidden);
    virtual void SetGreyedOut(bool greyedOut);
    virtual void SetIgnoreMouse(bool ignore) { ignoreMouse_ = ignore; }
    virtual bool IsHit(float x, float y) const;

    // Redraw and the edit road.
    virtual void MarkDirty(bool triggerAction, int valueIndex = -1);
    virtual void ClearDirty() { dirty_ = false; }
    // Asked on every redraw tick; controls that poll state may mark themselves dirty here.
    virtual bool NeedsRedraw() { return animationFunc_ ? true : dirty_; }
    virtual void SpareHookC() {}
    virtual bool WantsEventHandlers() const { return !eventHandlers_.empty() && !animationFunc_; }
    // Sets slot valueIndex (every slot when < 0) from a pointer position inside bounds.
    virtual void ValueFromPointer(float x, float y, int direction, const IRect& bounds, int valueIndex,
                                  double minimum = 0.0, double maximum = 1.0);
    virtual void FinishAnimation();

#ifndef IKIT_STANDALONE
    const char* className() const override { return "IWidget"; }
    bool isTypeOf(const char* name, bool includeBases = true) const override;
#endif

    // Parameters and values.
    // The parameter bound to the slot; null when unbound or not in the delegate's list.
    IParam* GetParam(int valueIndex = 0) const;
    int GetParamIdx(int valueIndex = 0) const;
    double GetValue(int valueIndex = 0) const;
    int NValues() const { return static_cast<int>(slots_.size()); }
    // The first slot bound to the parameter, -1 when none.
    int ValueIndexForParam(int paramIndex) const;
    void PromptUserInput(int valueIndex);

    // Animation, in milliseconds of the steady clock.
    void BeginAnimation(double durationMs);
    // 0 without an animation function; 1 (finished) when no duration was set.
    double AnimationProgress() const;
    void Animate();
    void SetAnimation(IActionFunction function) { animationFunc_ = std::move(function); }
    void SetAnimationEndFunction(IActionFunction function) { animationEndFunc_ = std::move(function); }
    void SetActionFunction(IActionFunction function) { actionFunc_ = std::move(function); }

    // Links set by the graphics object when it takes the control.
    void SetDelegate(IGfxEditorBridge* delegate) { delegate_ = delegate; }
    void SetGraphics(IGfx* graphics) { graphics_ = graphics; }
    IGfxEditorBridge* GetDelegate() const { return delegate_; }
    IGfx* GetUI() const { return graphics_; }
    void SetParent(IWidget* parent) { parent_ = parent; }
    IWidget* GetParent() const { return parent_; }

    const IRect& GetRect() const { return rect_; }
    const IRect& GetTargetRect() const { return targetRect_; }
    void SetTargetRect(const IRect& bounds) { targetRect_ = bounds; }
    void SetRect(const IRect& bounds) { rect_ = bounds; }
    const char* GetGroup() const { return group_.Get(); }
    void SetGroup(const char* group) { group_.Set(group); }
    const ITextStyle& GetTextStyle() const { return textStyle_; }
    const BlendSpec& GetBlend() const { return blend_; }
    const char* GetTooltip() const { return tooltip_.Get(); }
    void SetTooltip(const char* text) { tooltip_.Set(text); }
    int GetTextEntryLength() const { return textEntryLength_; }
    void SetTextEntryLength(int length) { textEntryLength_ = length; }
    const IColour& GetHighlightColour() const { return highlightColour_; }
    bool IsHighlighted() const { return highlighted_; }
    void SetEventHandler(int32_t code, IEventHandler handler) { eventHandlers_[code] = std::move(handler); }
    int32_t LastEventCode() const { return lastEventCode_; }

    bool IsDirty() const { return dirty_; }
    bool IsHidden() const { return hidden_; }
    bool IsGreyedOut() const { return greyedOut_; }
    bool GetIgnoreMouse() const { return ignoreMouse_; }
    bool GetPromptDisabled() const { return promptDisabled_; }
    void SetPromptDisabled(bool disabled) { promptDisabled_ = disabled; }
    bool GetDblAsSingleClick() const { return dblClickAsClick_; }
    void SetDblAsSingleClick(bool on) { dblClickAsClick_ = on; }
    bool GetMouseOverWhenGreyed() const { return mouseOverWhenGreyed_; }
    void SetMouseOverWhenGreyed(bool on) { mouseOverWhenGreyed_ = on; }
    bool GetMouseEventsWhenGreyed() const { return mouseEventsWhenGreyed_; }
    void SetMouseEventsWhenGreyed(bool on) { mouseEventsWhenGreyed_ = on; }
    bool GetWantsMidi() const { return wantsMidi_; }
    void SetWantsMidi(bool on) { wantsMidi_ = on; }
    bool GetWantsMultiTouch() const { return wantsMultiTouch_; }
    void SetWantsMultiTouch(bool on) { wantsMultiTouch_ = on; }
    bool GetLabelInTextEntry() const { return labelInTextEntry_; }
    void SetLabelInTextEntry(bool on) { labelInTextEntry_ = on; }
    bool GetMouseIsOver() const { return mouseIsOver_; }

protected:
    // Hands a changed slot to the plug-in, then to the other controls of its parameter.
    void SendSlotToPlugin(int valueIndex);
    bool HasSlot(int valueIndex) const { return valueIndex >= 0 && valueIndex < NValues(); }

    IRect rect_;
    IRect targetRect_;
    HeapString group_;
    ITextStyle textStyle_;
    BlendSpec blend_;
    int32_t textEntryLength_ = 7;
    bool dirty_ = true;
    bool hidden_ = false;
    bool greyedOut_ = false;
    bool promptDisabled_ = true;
    bool dblClickAsClick_ = false;
    bool mouseOverWhenGreyed_ = false;
    bool mouseEventsWhenGreyed_ = false;
    bool ignoreMouse_ = false;
    bool wantsMidi_ = false;
    bool wantsMultiTouch_ = false;
    bool labelInTextEntry_ = false;
    bool mouseIsOver_ = false;
    HeapString tooltip_;
    IColour highlightColour_{255, 255, 0, 0};
    bool highlighted_ = false;
    IWidget* parent_ = nullptr;
    IGfxEditorBridge* delegate_ = nullptr;
    IGfx* graphics_ = nullptr;
    IActionFunction actionFunc_;
    IActionFunction animationEndFunc_;
    IActionFunction animationFunc_;
    double animationStart_ = 0.0;
    // Zero until an animation begins, so progress without one reads as finished.
    double animationDuration_ = 0.0;
    std::vector<ValueSlot> slots_;
    EventHandlerMap eventHandlers_;
    int32_t lastEventCode_ = 0;
};

// Gives up the graphics object's hold on a control: its links are cut first, so
// a host that still holds it as a menu target keeps a live object that can no
// longer reach the editor.
void DisposeControl(IWidget* control);

struct ControlDisposer {
    void operator()(IWidget* control) const { DisposeControl(control); }
};
using OwnedControl = std::unique_ptr<IWidget, ControlDisposer>;

}  // namespace ikit::igfx
