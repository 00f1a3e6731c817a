/*
 * Drives the preset box in the top bar. It fills a popup menu with the factory presets, restores
 * the chosen one through the plugin, and shows the name of the preset the live settings match.
 * Act, reached through the base class's press handling, opens the menu, and OnPopupMenuSelection
 * applies the choice. NeedsRedraw polls for a match on each tick and redraws only when it changed,
 * and Draw reads the kept value.
 */
#include "plugin/editor/preset_menu.h"

#include "graphics/igfx.h"
#include "plugin/editor/editor_style.h"
#include "plugin/editor/poll_change.h"
#include "plugin/factory_presets.h"

using namespace ikit::igfx;

PresetMenu::PresetMenu(EditorPlugin* plugin, ViewStateRef view)
    : PressableWidget(IRect(624, 40, 921, 82)), mPlugin(plugin), mView(std::move(view))
{
    // Items are added in preset order, so a chosen menu index is also the preset index.
    for (const FactoryPreset& preset : FactoryPresets())
        mMenu.AddItem(preset.name);
    SetTooltip("Twenty-four factory starting points. Edits and host automation display Custom when values no "
               "longer match.");
}

void PresetMenu::Act()
{
    if (IGfx* g = GetUI())
        g->ShowPopupMenu(this, mMenu, GetRect(), 0);
}

void PresetMenu::OnMouseOver(float x, float y, const MouseModifiers& mod)
{
    mView->heading = "FACTORY PRESETS";
    mView->text = "Choose a starting point for the current source. Custom means your live controls differ from a "
                  "factory preset.";
    IWidget::OnMouseOver(x, y, mod);
}

void PresetMenu::OnPopupMenuSelection(IPopupMenu* menu, int)
{
    // A menu closed without a choice gives a negative index, and nothing is restored.
    if (!menu || menu->ChosenIndex() < 0 || !mPlugin)
        return;
    mPlugin->RestoreFactoryPreset(menu->ChosenIndex());
    // A preset changes many parameters at once, so every control is marked for redraw, not just
    // this box.
    if (IGfx* g = GetUI())
        g->MarkAllControlsDirty();
}

bool PresetMenu::NeedsRedraw()
{
    const int32_t matched = mPlugin ? mPlugin->FindMatchingFactoryPreset() : -1;
    // mMatched starts at -2, so even a first poll of -1 differs and triggers a redraw.
    if (TakeIfChanged(mMatched, matched))
        MarkDirty(false, -1);
    return IWidget::NeedsRedraw();
}

void PresetMenu::Draw(IGfx& g)
{
    const IRect& r = GetRect();
    g.FillRoundRect(kPanelColour, r, 5.0f);
    g.DrawRoundRect(GetMouseIsOver() ? kAmberColour : kOutlineColour, r.Padded(-0.5f), 5.0f, nullptr, 1.0f);
    // Any index outside the preset list, including -1, shows Custom.
    const bool isPreset = mMatched >= 0 && mMatched < kNumFactoryPresets;
    const char* name = isPreset ? FactoryPresets()[static_cast<size_t>(mMatched)].name : "Custom";
    // The name sits 14 in from the left and stops 26 short of the right to clear the chevron.
    DrawLabel(g, name, {r.left + 14.0f, r.top, r.right - 26.0f, r.bottom}, 16.0f, kTextColour, kAlignLeft);
    // The chevron sits at fixed editor coordinates at the box's right end.
    g.DrawLine(kAmberColour, 900, 58, 905, 63, nullptr, 1.0f);
    g.DrawLine(kAmberColour, 905, 63, 910, 58, nullptr, 1.0f);
}
