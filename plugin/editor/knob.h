// The editor's rotary control: caption, track, value arc, pointer and a value
// box that opens the typed-value entry on a left click. Dragged vertically,
// reset by a double click or Home, stepped by the arrow keys; greyed out by the
// disabled rules, polled on every redraw tick. UI thread only.
#pragma once

#include "graphics/knob_widget_base.h"
#include "plugin/editor/editor_plugin.h"
#include "plugin/editor/view_state.h"

class ValueEntry;

class Knob final : public ikit::igfx::IKnobWidgetBase {
public:
    // The caption is not copied.
    Knob(const ikit::igfx::IRect& bounds, int paramIndex, const char* caption, EditorPlugin* plugin,
         ViewStateRef view);

    // The receiver of this knob's typed text; owned by the graphics object.
    void SetValueEntry(ValueEntry* entry) { mEntry = entry; }
    // Where the value text is drawn and typed: 118 by 25 at the knob's foot.
    ikit::igfx::IRect ValueBox() const;
    // Opens the text entry over the value box with the value as 8-digit text.
    void OpenValueEntry();
    // What the value entry hands back: applied like a drag, or explained in the help panel.
    void ApplyTypedText(const char* text);

    void OnMouseDown(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void OnMouseDblClick(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    bool OnKeyDown(float x, float y, const ikit::igfx::KeyPress& key) override;
    void OnMouseOver(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;
    ikit::igfx::IRect KnobDragBounds() const override { return GetTargetRect(); }

private:
    // The parameter's real value for the control's normalised one.
    double RealValue() const;
    void ShowHelp();

    const char* mCaption;
    EditorPlugin* mPlugin;
    ViewStateRef mView;
    ValueEntry* mEntry = nullptr;
};
