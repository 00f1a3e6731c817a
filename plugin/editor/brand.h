// The maker's logo at the top left: opens the maker's web page on any click,
// Enter or Space, and introduces the maker in the help panel. Without a logo
// image the maker's name is drawn as text. UI thread only.
#pragma once

#include "graphics/resource_handles.h"
#include "plugin/editor/pressable_widget.h"
#include "plugin/editor/view_state.h"

class Brand final : public PressableWidget {
public:
    Brand(const ikit::igfx::SvgHandle& logo, ViewStateRef view);

    void OnMouseOver(float x, float y, const ikit::igfx::MouseModifiers& mod) override;
    void Draw(ikit::igfx::IGfx& g) override;

private:
    // Opens the maker's web page.
    void Act() override;

    ikit::igfx::SvgHandle mLogo;
    ViewStateRef mView;
};
