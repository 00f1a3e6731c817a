// The help panel above the bottom row: the heading and text that the hovered or
// pressed control, a page switch or a rejected typed value left in the view
// state. It polls the text on every redraw tick. UI thread only.
#pragma once

#include <string>

#include "graphics/iwidget.h"
#include "plugin/editor/view_state.h"

class ContextHelp final : public ikit::igfx::IWidget {
public:
    ContextHelp(const ikit::igfx::IRect& bounds, ViewStateRef view);

    void Draw(ikit::igfx::IGfx& g) override;
    // Only the text is compared: every writer sets heading and text together.
    bool NeedsRedraw() override;

private:
    ViewStateRef mView;
    std::string mDrawnText;
};
