/*
 * One widget class serves six kinds of button, switching on the kind in selection, action, hover
 * text and drawing. Toggles read and write their bound parameter through the widget value, the A/B
 * and COPY kinds call the plug-in, and tabs change the page in the shared view state. After any
 * action every control is marked dirty, and each redraw tick compares the selected state with the
 * last one drawn.
 */
#include "plugin/editor/button.h"

#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/maker_links.h"
#include "plugin/editor/poll_change.h"
#include "plugin/parameter_table.h"

using namespace ikit::igfx;

namespace {

bool IsParamIndex(int index)
{
    return index >= 0 && index < kNumParams;
}

}  // namespace

// Any negative parameter index is passed on as -1. The tooltip is set only when the index lies in
// 0..kNumParams-1.
Button::Button(const IRect& bounds, const char* caption, EditorPlugin* plugin, ViewStateRef view, EButtonKind kind,
               int paramIndex, int page)
    : PressableWidget(bounds, paramIndex >= 0 ? paramIndex : -1),
      mCaption(caption ? caption : ""),
      mPlugin(plugin),
      mView(std::move(view)),
      mKind(kind),
      mPage(page)
{
    if (IsParamIndex(paramIndex))
        SetTooltip(kParamHelpTexts[paramIndex]);
}

// Toggles read as on above 0.5. A/B without a plug-in reads as A. ADVANCED stays lit on any page
// after the Basic page.
bool Button::IsSelected() const
{
    switch (mKind) {
    case kParamToggle: return GetValue(0) > 0.5;
    case kABSlot: return mPlugin && mPlugin->SlotBShowing();
    case kPageTab: return mView->page == mPage;
    case kAdvanced: return mView->page > kBasicPage;
    default: return false;
    }
}

// A/B and COPY do nothing without a plug-in. Tabs, ADVANCED and support need the graphics object,
// and so does the closing redraw of all controls.
void Button::Act()
{
    IGfx* g = GetUI();
    switch (mKind) {
    case kParamToggle:
        // Flips across the 0.5 threshold: a value of 0.7 sends 0 and 0.2 sends 1.
        ApplyUserValue(GetValue(0) > 0.5 ? 0.0 : 1.0, 0);
        break;
    case kABSlot:
        if (mPlugin) mPlugin->SwapABSlots();
        break;
    case kCopySlot:
        if (mPlugin) mPlugin->CopyToStoredSlot();
        break;
    case kPageTab:
        // SelectPage receives the view and the graphics object, so the page change is made through
        // them.
        if (g) SelectPage(*mView, mPage, *g);
        break;
    case kAdvanced:
        // Goes back to the last Advanced page recorded in the view state.
        if (g) SelectPage(*mView, mView->lastAdvancedPage, *g);
        break;
    case kSupport:
        if (g) g->OpenUrlInBrowser(kSupportMailto);
        break;
    }
    if (g) g->MarkAllControlsDirty();
}

void Button::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    switch (mKind) {
    case kParamToggle:
        // Only a valid bound parameter writes its name and help text.
        if (IsParamIndex(GetParamIdx(0))) {
            mView->heading = kParamNames[GetParamIdx(0)];
            mView->text = kParamHelpTexts[GetParamIdx(0)];
        }
        break;
    case kABSlot:
        mView->heading = "A/B COMPARISON";
        mView->text = "Switch between two complete settings slots. Edits remain in the current slot; COPY clones it "
                      "to the other slot.";
        break;
    case kCopySlot:
        mView->heading = "COPY CURRENT SETTINGS";
        mView->text = "Copy the complete current settings to the other A/B slot, then switch slots and explore a "
                      "change.";
        break;
    case kSupport:
        mView->heading = "VELDRANIX SUPPORT";
        mView->text = kSupportHelpText;
        break;
    default:  // page tabs and ADVANCED leave the help panel alone
        break;
    }
    IWidget::OnMouseOver(x, y, mod);
}

// The selection can change without this widget being touched, for example when another button
// swaps the A/B slots, so it is checked on every tick and marks the widget dirty when it differs
// from the state last drawn.
bool Button::NeedsRedraw()
{
    if (TakeIfChanged(mDrawnSelected, IsSelected()))
        MarkDirty(false, -1);
    return IWidget::NeedsRedraw();
}

void Button::Draw(IGfx& g)
{
    const IRect& r = GetRect();
    const bool selected = IsSelected();
    // Modulation Hold wears the teal variant; the other toggles the amber one.
    const bool alt = mKind == kParamToggle && GetParamIdx(0) == kModulationHold;
    DrawPanel(g, r, selected, GetMouseIsOver(), alt);

    switch (mKind) {
    case kParamToggle:
        // The dot at the left edge is teal when on and muted when off, and the caption starts 28
        // units in, clear of the dot.
        g.FillCircle(selected ? kTealColour : kMutedColour, r.left + 15.0f, r.CentreY(), 3.5f);
        DrawLabel(g, mCaption, {r.left + 28.0f, r.top, r.right - 5.0f, r.bottom}, 15.0f,
                  selected ? kTextColour : kMutedColour, kAlignLeft);
        break;
    case kABSlot:
        // The A/B button shows the slot now showing rather than its caption.
        DrawLabel(g, selected ? "B" : "A", r, 15.0f, kTextColour, kAlignCentre);
        break;
    case kSupport:
        DrawLabel(g, mCaption, r, 13.0f, kTextColour, kAlignCentre);
        break;
    default:
        DrawLabel(g, mCaption, r, 15.0f, kTextColour, kAlignCentre);
        break;
    }
}
