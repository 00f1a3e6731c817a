// When a knob or choice menu is greyed out: Rate while Tempo Sync is on, Note
// Division while it is off, Q outside the Resonant and Barberpole families and
// the bank controls outside Dual Bank. Polled on every redraw tick. UI thread only.
#pragma once

#include "graphics/iwidget.h"
#include "plugin/editor/editor_plugin.h"

// The phaser family as the editor reads it: parameter 0 truncated to an integer
// (a value that is not a number reads as family 0).
int PhaserFamily(const EditorPlugin& plugin);

// Whether the control of this parameter is disabled now.
bool IsControlDisabled(int paramIndex, const EditorPlugin& plugin);

// Greys the control of its bound parameter out or back in as the rule says,
// marking it dirty when that changes; nothing without a plug-in.
void ApplyDisabledRule(ikit::igfx::IWidget& control, const EditorPlugin* plugin);
