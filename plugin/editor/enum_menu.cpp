/*
 * Draws and drives a drop-down box for one choice parameter, turning clicks and keys into value
 * changes and filling the shared help panel. Clicks and activation keys both end in
 * PromptUserInput, which opens the menu. Up and Down go through StepChoice instead, which moves
 * the normalised value by one choice's share. NeedsRedraw applies the disabled rule before each
 * redraw check, so IsGreyedOut in the handlers and in Draw sees the current state. Draw turns the
 * normalised value back into the parameter's own value text.
 */
#include "plugin/editor/enum_menu.h"

#include <algorithm>

#include "framework/heap_string.h"
#include "graphics/igfx.h"
#include "plugin/editor/disabled_rules.h"
#include "plugin/editor/editor_keys.h"
#include "plugin/editor/editor_style.h"
#include "plugin/parameter_table.h"

using namespace ikit::igfx;

EnumMenu::EnumMenu(const IRect& bounds, int paramIndex, EditorPlugin* plugin, ViewStateRef view, const char* caption)
    : IWidget(bounds, paramIndex), mPlugin(plugin), mView(std::move(view)), mCaption(caption)
{
    // The value prompt is this control's menu.
    SetPromptDisabled(false);
    SetTextStyle(EditorTextStyle(17.0f, kTextColour, kAlignLeft));
    // Out-of-range indices get no tooltip, so the help table is never read past its end.
    if (paramIndex >= 0 && paramIndex < kNumParams)
        SetTooltip(kParamHelpTexts[paramIndex]);
}

void EnumMenu::ShowHelp()
{
    const int param = GetParamIdx(0);
    // An invalid index leaves the help panel as it was.
    if (param < 0 || param >= kNumParams)
        return;
    mView->heading = kParamNames[param];
    mView->text = kParamHelpTexts[param];
}

void EnumMenu::OnMouseDown(float, float, const MouseModifiers&)
{
    if (IsGreyedOut())
        return;
    ShowHelp();
    // The position and modifiers are ignored, so a press anywhere in the control opens the menu.
    PromptUserInput(0);
}

void EnumMenu::StepChoice(int steps)
{
    const ikit::IParam* param = GetParam(0);
    // A parameter whose Max is not above its Min has no step to take, and the check also keeps the
    // division below from dividing by zero.
    if (!param || !(param->Max() > param->Min()))
        return;
    // One choice's share of the normalised range: with choices 0 to 4 the step is 0.25, so Down
    // from 0.5 gives 0.75, and Down from 1.0 stays at 1.0 through the clamp.
    const double step = 1.0 / (param->Max() - param->Min());
    ApplyUserValue(std::clamp(GetValue(0) + steps * step, 0.0, 1.0), 0);
}

bool EnumMenu::OnKeyDown(float x, float y, const KeyPress& key)
{
    if (IsGreyedOut())
        return false;
    // Enter or Space act exactly like a click, so greying out and the help text behave the same
    // for both.
    if (IsActivationKey(key)) {
        OnMouseDown(x, y, MouseModifiers());
        return true;
    }
    // Up moves to the earlier choice and Down to the later one; every key handled here reports
    // true.
    if (key.key == kKeyUp)
        StepChoice(-1);
    else if (key.key == kKeyDown)
        StepChoice(1);
    else
        return false;
    return true;
}

void EnumMenu::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    ShowHelp();
    IWidget::OnMouseOver(x, y, mod);
}

bool EnumMenu::NeedsRedraw()
{
    ApplyDisabledRule(*this, mPlugin);
    return IWidget::NeedsRedraw();
}

void EnumMenu::Draw(IGfx& g)
{
    const IRect& r = GetRect();
    IRect box = r;
    if (mCaption) {
        DrawLabel(g, mCaption, {r.left, r.top, r.right, r.top + 26.0f}, 17.0f, kTextColour, kAlignCentre);
        // The caption takes the top 26 pixels, and the box shrinks to 45 high, inset 12 on each
        // side.
        box = {r.left + 12.0f, r.top + 42.0f, r.right - 12.0f, r.top + 87.0f};
    }
    const bool disabled = IsGreyedOut();

    g.FillRoundRect(kPanelColour, box, 5.0f);
    IColour outline = kOutlineColour;
    if (GetMouseIsOver() && !disabled)
        outline = GetParamIdx(0) == kPhaserType ? kTealColour : kAmberColour;
    g.DrawRoundRect(outline, box.Padded(-0.5f), 5.0f, nullptr, 1.0f);

    ikit::HeapString text;
    if (const ikit::IParam* param = GetParam(0))
        param->FormatValueText(param->ValueFromNormalized(GetValue(0)), false, text, true);
    // The text stops 29 short of the box's right edge to leave room for the chevron.
    DrawLabel(g, text.Get(), {box.left + 14.0f, box.top, box.right - 29.0f, box.bottom}, 17.0f,
              disabled ? kMutedColour : kTextColour, kAlignLeft);

    const float cy = box.CentreY();
    // The two strokes meet at (right - 15, cy + 2) to form a downward chevron.
    g.DrawLine(kTealColour, box.right - 20.0f, cy - 3.0f, box.right - 15.0f, cy + 2.0f, nullptr, 1.0f);
    g.DrawLine(kTealColour, box.right - 15.0f, cy + 2.0f, box.right - 10.0f, cy - 3.0f, nullptr, 1.0f);
}
