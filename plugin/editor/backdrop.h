// The whole editor's background: gradient, scan lines, titles, the sweep and
// page panels and the dividers; the same on every page. UI thread only.
#pragma once

#include "graphics/iwidget.h"

class Backdrop final : public ikit::igfx::IWidget {
public:
    explicit Backdrop(const ikit::igfx::IRect& bounds);

    void Draw(ikit::igfx::IGfx& g) override;
};
