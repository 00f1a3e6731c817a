// A drop-down box for a choice parameter: a click, Enter or Space opens the
// menu of its value texts; Up and Down move one choice and stop at the ends.
// Greyed out by the disabled rules, polled on every redraw tick. UI thread only.
#pragma once

#include "graphics/iwidget.h"
#include "plugin/editor/editor_plugin.h"
#include "plugin/editor/view_state.h"

class EnumMenu final : public ikit::igfx::IWidget {
public:
    // With a caption (not copied) the caption sits above a smaller box; null draws the box alone.
    EnumMenu(const ikit::igfx::IRect& bounds, int paramIndex, EditorPlugin* plugin, ViewStateRef view,
             const char* caption);

    void OnMouseDown(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    bool OnKeyDown(float x, float y, const ikit::igfx::KeyPress& key) override;
    void OnMouseOver(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;

private:
    void ShowHelp();
    // Moves the choice by whole steps, kept inside the list.
    void StepChoice(int steps);

    EditorPlugin* mPlugin;
    ViewStateRef mView;
    const char* mCaption;
};
