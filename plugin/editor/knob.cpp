/*
 * Draws a rotary control for one parameter and routes mouse, keyboard and typed input into it,
 * keeping the shared help panel in step with hover and clicks. Normalised values come from the
 * widget base. RealValue converts them for display and for the entry text, and ApplyTypedValue
 * takes typed text back. A left click inside ValueBox opens the entry set through SetValueEntry,
 * and any other press falls to the base drag. NeedsRedraw runs the disabled rule before each
 * redraw check, and Draw leaves out the value text while this knob's entry is open.
 */
#include "plugin/editor/knob.h"

#include <algorithm>
#include <cmath>

#include "graphics/igfx.h"
#include "plugin/editor/disabled_rules.h"
#include "plugin/editor/editor_keys.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/typed_value.h"
#include "plugin/editor/value_entry.h"
#include "plugin/editor/value_text.h"
#include "plugin/parameter_table.h"

using namespace ikit::igfx;

namespace {

constexpr IColour kDisabledCaptionColour{255, 106, 116, 121};
constexpr IColour kDisabledAccentColour{255, 78, 101, 105};
constexpr IColour kShadowColour{110, 0, 0, 0};
constexpr IColour kBodyTopColour{255, 73, 87, 94};
constexpr IColour kBodyBottomColour{255, 23, 32, 37};
constexpr IColour kOuterRimColour{255, 92, 110, 116};
constexpr IColour kInnerRimColour{255, 26, 35, 40};
constexpr IColour kTickColour{40, 143, 172, 181};
constexpr IColour kValueBoxColour{255, 20, 28, 32};

// The arc opens at the bottom: 0 sits at -138 degrees, 1 at +138.
constexpr float kArcStart = -138.0f;
// With the start at -138, a value v points at v * 276 - 138 degrees: 0.5 gives 0, straight up, and
// 1 gives 138.
constexpr float kArcSweep = 276.0f;
constexpr float kPi = 3.14159265358979f;

// A point at radius r and angle degrees (clockwise from 12 o'clock) around (cx, cy).
void PolarPoint(float cx, float cy, float r, float degrees, float& x, float& y)
{
    // Clockwise from 12 o'clock takes sin for x and minus cos for y, because screen y grows
    // downward: 90 degrees lands at (cx + r, cy).
    const float a = degrees * kPi / 180.0f;
    x = cx + r * std::sin(a);
    y = cy - r * std::cos(a);
}

// Draws a stroke along one angle from radius inner to radius outer; either radius may be the
// larger.
void RadialLine(IGfx& g, const IColour& colour, float cx, float cy, float inner, float outer, float degrees,
                float thickness)
{
    float x1, y1, x2, y2;
    PolarPoint(cx, cy, inner, degrees, x1, y1);
    PolarPoint(cx, cy, outer, degrees, x2, y2);
    g.DrawLine(colour, x1, y1, x2, y2, nullptr, thickness);
}

}  // namespace

Knob::Knob(const IRect& bounds, int paramIndex, const char* caption, EditorPlugin* plugin, ViewStateRef view)
    : IKnobWidgetBase(bounds, paramIndex), mCaption(caption ? caption : ""), mPlugin(plugin), mView(std::move(view))
{
    SetHideCursorOnDrag(true);
    SetDirection(0);
    SetGearing(4.0);
    SetTextStyle(EditorTextStyle(16.0f, kTextColour, kAlignCentre));
    // Tooltips are set only for indices inside the help table.
    if (paramIndex >= 0 && paramIndex < kNumParams)
        SetTooltip(kParamHelpTexts[paramIndex]);
}

IRect Knob::ValueBox() const
{
    const IRect& r = GetRect();
    const float cx = r.CentreX();
    return {cx - 59.0f, r.bottom - 27.0f, cx + 59.0f, r.bottom - 2.0f};
}

double Knob::RealValue() const
{
    const ikit::IParam* param = GetParam(0);
    // Without a parameter, the normalised value is shown unchanged.
    return param ? param->ValueFromNormalized(GetValue(0)) : GetValue(0);
}

void Knob::OpenValueEntry()
{
    IGfx* g = GetUI();
    // Nothing opens until the UI exists and an entry has been set.
    if (!g || !mEntry)
        return;
    char text[64];
    FormatEntryText(RealValue(), text, sizeof text);
    g->ShowTextEntry(mEntry, GetTextStyle(), ValueBox(), text, -1);
}

void Knob::ApplyTypedText(const char* text)
{
    ApplyTypedValue(*this, mCaption, *mView, text);
}

void Knob::ShowHelp()
{
    const int param = GetParamIdx(0);
    mView->heading = mCaption;
    // The heading is the knob's own caption; an invalid index clears the text.
    mView->text = param >= 0 && param < kNumParams ? kParamHelpTexts[param] : "";
}

void Knob::OnMouseDown(float x, float y, const MouseModifiers& mod)
{
    if (IsGreyedOut())
        return;
    ShowHelp();
    const IRect box = ValueBox();
    // Right clicks and clicks outside the value box go to the base class for dragging; the empty
    // check skips a degenerate box.
    if (!box.IsEmpty() && box.ContainsPoint(x, y) && !mod.right) {
        OpenValueEntry();
        return;
    }
    IKnobWidgetBase::OnMouseDown(x, y, mod);
}

void Knob::OnMouseDblClick(float, float, const MouseModifiers&)
{
    if (!IsGreyedOut())
        ResetToDefault(-1);
}

bool Knob::OnKeyDown(float, float, const KeyPress& key)
{
    if (IsGreyedOut())
        return false;
    // Steps are in normalised units, 0.01 per press or 0.001 with Shift: from 0.995, Up gives 1.0
    // after the clamp.
    const double step = key.shift ? 0.001 : 0.01;
    switch (key.key) {
    case kKeyEnter: OpenValueEntry(); return true;
    case kKeyHome: ResetToDefault(-1); return true;
    // Up and Right raise the value, Down and Left lower it, and all four report the key as
    // handled.
    case kKeyUp:
    case kKeyRight: ApplyUserValue(std::clamp(GetValue(0) + step, 0.0, 1.0), 0); return true;
    case kKeyLeft:
    case kKeyDown: ApplyUserValue(std::clamp(GetValue(0) - step, 0.0, 1.0), 0); return true;
    default: return false;
    }
}

void Knob::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    ShowHelp();
    IKnobWidgetBase::OnMouseOver(x, y, mod);
}

bool Knob::NeedsRedraw()
{
    ApplyDisabledRule(*this, mPlugin);
    return IKnobWidgetBase::NeedsRedraw();
}

void Knob::Draw(IGfx& g)
{
    const IRect& r = GetRect();
    const float cx = r.CentreX();
    // The dial centre sits 61 below the top, under the 25-pixel caption strip.
    const float cy = r.top + 61.0f;
    const float v = static_cast<float>(GetValue(0));
    const int param = GetParamIdx(0);
    const bool disabled = IsGreyedOut();

    const IColour captionColour = disabled ? kDisabledCaptionColour : kTextColour;
    // Rate and Mix use amber, other knobs use teal, and a greyed-out knob uses a dull accent.
    const IColour accent = disabled ? kDisabledAccentColour
                           : (param == kRate || param == kMix) ? kAmberColour
                                                               : kTealColour;

    DrawLabel(g, mCaption, {r.left, r.top, r.right, r.top + 25.0f}, 17.0f, captionColour, kAlignCentre);

    // The full track from -138 to +138 degrees is drawn first, so the value arc covers it.
    g.DrawArc(kOutlineColour, cx, cy, 44.0f, kArcStart, -kArcStart, nullptr, 3.0f);
    // A value at or near zero draws no value arc, only the track.
    if (v > 1e-5f)
        g.DrawArc(accent, cx, cy, 44.0f, kArcStart, v * kArcSweep + kArcStart, nullptr, 3.0f);

    // A shadow 4 pixels lower sits under the body, and the gradient-filled disc is drawn over it.
    g.FillCircle(kShadowColour, cx, cy + 4.0f, 36.0f);
    g.PathCircle(cx, cy, 36.0f);
    g.PathFill(FillPattern::MakeLinearGradient(cx, cy - 36.0f, cx, cy + 36.0f,
                                               {{kBodyTopColour, 0.0f}, {kBodyBottomColour, 1.0f}}),
               FillOptions(), nullptr);
    g.DrawCircle(kOuterRimColour, cx, cy, 36.0f, nullptr, 1.0f);
    g.DrawCircle(kInnerRimColour, cx, cy, 31.0f, nullptr, 1.0f);

    // Twenty-four ticks 15 degrees apart ring the body, including across the arc's open bottom.
    for (int k = 0; k < 24; ++k)
        RadialLine(g, kTickColour, cx, cy, 34.0f, 31.0f, static_cast<float>(k) * 15.0f, 1.0f);
    // The pointer runs from radius 17 to the inner rim, at the same angle as the end of the value
    // arc.
    RadialLine(g, accent, cx, cy, 17.0f, 31.0f, v * kArcSweep + kArcStart, 3.0f);

    const IRect box = ValueBox();
    g.FillRoundRect(kValueBoxColour, box, 4.0f);
    g.DrawRoundRect(GetMouseIsOver() && !disabled ? kAmberColour : kOutlineColour, box, 4.0f, nullptr, 1.0f);

    // The typed-value box covers the value while it is open.
    if (mEntry && g.GetTextEntryOwner() == mEntry)
        return;
    // A greyed-out Rate shows SYNC instead of a number; every other case formats the real value.
    char text[64] = "SYNC";
    if (!(param == kRate && disabled))
        FormatParamValue(param, RealValue(), text, sizeof text);
    ITextStyle style = GetTextStyle();
    // The value text uses the caption colour, so it dims with the caption when disabled.
    style.textColour = captionColour;
    g.DrawText(style, text, box);
}
