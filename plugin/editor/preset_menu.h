// The factory preset box in the top bar: a click, Enter or Space opens the menu
// of the 24 factory presets and restores the one chosen; the box shows the
// preset the current settings match, else "Custom", polled on every redraw
// tick. UI thread only.
#pragma once

#include <cstdint>

#include "graphics/popup_menu.h"
#include "plugin/editor/editor_plugin.h"
#include "plugin/editor/pressable_widget.h"
#include "plugin/editor/view_state.h"

class PresetMenu final : public PressableWidget {
public:
    PresetMenu(EditorPlugin* plugin, ViewStateRef view);

    void OnMouseOver(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void OnPopupMenuSelection(ikit::igfx::IPopupMenu* menu, int valueIndex) override;
    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;

private:
    // Opens the preset menu under the box.
    void Act() override;

    EditorPlugin* mPlugin;
    ViewStateRef mView;
    ikit::igfx::IPopupMenu mMenu;
    int32_t mMatched = -2;  // no poll yet, so the first one redraws
};
