// The editor's buttons: parameter toggles, the A/B switch, COPY, the page tabs,
// ADVANCED and the support address. A click, Enter or Space acts; the toggles
// and A/B show their state, polled on every redraw tick. UI thread only.
#pragma once

#include <cstdint>

#include "plugin/editor/editor_plugin.h"
#include "plugin/editor/pressable_widget.h"
#include "plugin/editor/view_state.h"

enum EButtonKind : int32_t {
    kParamToggle = 0,
    kABSlot = 1,
    kCopySlot = 2,
    kPageTab = 3,
    kAdvanced = 4,
    kSupport = 5,
};

class Button final : public PressableWidget {
public:
    // The caption is not copied. A parameter index of 0 or more binds the button
    // to it (toggles); page is the page a tab shows.
    Button(const ikit::igfx::IRect& bounds, const char* caption, EditorPlugin* plugin, ViewStateRef view,
           EButtonKind kind, int paramIndex, int page);

    bool IsSelected() const;

    void OnMouseOver(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;

private:
    // The kind's action, then every control redraws.
    void Act() override;

    const char* mCaption;
    EditorPlugin* mPlugin;
    ViewStateRef mView;
    int32_t mKind;
    int32_t mPage;
    bool mDrawnSelected = false;
};
