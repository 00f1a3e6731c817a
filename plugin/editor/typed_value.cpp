/*
 * Parses text typed for a knob against its first parameter and applies it on success. Otherwise it
 * shows the caption and kTypedValueHint in the view and marks every control dirty so they redraw.
 */
#include "plugin/editor/typed_value.h"

#include "graphics/igfx.h"
#include "plugin/editor/value_text.h"

const char kTypedValueHint[] =
    "Enter a finite number with its displayed unit. Time controls accept ms or s; frequency controls accept Hz or "
    "kHz. Invalid text leaves the value unchanged.";

void ApplyTypedValue(ikit::igfx::IWidget& knob, const char* caption, ViewState& view, const char* text)
{
    const ikit::IParam* param = knob.GetParam(0);
    double value = 0.0;
    if (param && ParseParamValue(knob.GetParamIdx(0), text, &value)) {
        knob.ApplyUserValue(param->NormalizeValue(value), 0);
        return;
    }
    view.heading = caption ? caption : "";
    view.text = kTypedValueHint;
    if (ikit::igfx::IGfx* g = knob.GetUI())
        g->MarkAllControlsDirty();
}
