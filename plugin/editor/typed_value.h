// What a knob does with the text typed into its value box. UI thread only.
#pragma once

#include "graphics/iwidget.h"
#include "plugin/editor/view_state.h"

// The help text shown when a typed value cannot be used.
extern const char kTypedValueHint[];

// Reads the text for the knob's parameter and applies it like a drag (clamped to
// the range). Text that holds no usable value leaves the value alone and shows
// the knob's caption with the hint in the help panel.
void ApplyTypedValue(ikit::igfx::IWidget& knob, const char* caption, ViewState& view, const char* text);
