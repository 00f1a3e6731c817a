// The live guide of the engine's actual stage centre frequencies: a log
// frequency grid with one row of dots per channel, mean rings, the family's
// description and a footer with the counts and the LFO phase. Polls the
// engine's snapshot on every redraw tick and redraws only when what it shows
// changed. UI thread only (the engine writes the snapshot from the audio thread
// without a lock; a torn copy is corrected by the next poll).
#pragma once

#include <cstdint>

#include "graphics/iwidget.h"
#include "plugin/editor/editor_plugin.h"

class SweepDisplay final : public ikit::igfx::IWidget {
public:
    SweepDisplay(const ikit::igfx::IRect& bounds, EditorPlugin* plugin);

    // Editor x of a frequency: 20 Hz at 355 to 20 kHz at 1044, logarithmic,
    // held at the ends outside that span.
    static float FrequencyToX(float hz);

    void Draw(ikit::igfx::IGfx& g) override;
    bool NeedsRedraw() override;

private:
    void DrawRow(ikit::igfx::IGfx& g, int row, int count) const;
    void DrawFooter(ikit::igfx::IGfx& g, int count) const;

    EditorPlugin* mPlugin;
    SweepSnapshot mShown{};
    int32_t mFamily = -1;
};
