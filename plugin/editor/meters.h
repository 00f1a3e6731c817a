// The level meters under the family menu: input, wet and output peaks from
// -60 to 0 dB with their readouts, and the duck amount. Polls the engine's
// meters on every redraw tick and redraws when any value changed. UI thread
// only (the engine publishes the values atomically from the audio thread).
#pragma once

#include "graphics/iwidget.h"
#include "plugin/editor/editor_plugin.h"

class Meters final : public ikit::igfx::IWidget {
public:
    static constexpr int kNumLevels = 4;  // input, wet, output, duck amount

    Meters(const ikit::igfx::IRect& bounds, EditorPlugin* plugin);

    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;

private:
    EditorPlugin* mPlugin;
    float mLevels[kNumLevels] = {};
};
