// The editor's one arrangement of controls on 1100 by 760 units: the top bar,
// the sweep display and meters, the page tabs, the Basic page and four Advanced
// sections of knobs and menus, the help panel and the bottom row. Run once each
// time the editor window opens. UI thread only.
#pragma once

#include "graphics/irect.h"
#include "plugin/editor/editor_plugin.h"
#include "plugin/editor/view_state.h"

namespace ikit::igfx {
class IGfx;
}

// The parameters a page shows, in cell order.
struct PageGroup {
    int32_t page;
    int32_t count;
    int32_t params[8];
};
extern const PageGroup kPageGroups[kNumEditorPages];

// The upper-case caption of each parameter's control.
extern const char* const kControlCaptions[kNumParams];

// Waveform, Routing and Direction show as menus on their pages; every other cell is a knob.
bool IsMenuCell(int paramIndex);

// The rect of the cell at position k of its page: four columns, two rows.
ikit::igfx::IRect PageCellRect(int k);

// Builds the editor on a freshly opened, empty graphics object: configures it,
// adds every control in drawing order and shows the Basic page. The plug-in
// must outlive the controls.
void BuildEditorLayout(ikit::igfx::IGfx& graphics, EditorPlugin* plugin);
