/*
 * Implements MenuGfx's overrides. The popup records what it was asked to show and then acts out
 * the preset choice, the clipboard is a plain string, text is 7 units per character, and fills are
 * kept with their blend weight.
 */
#include "graphics/tests/menu_test_gfx.h"

namespace ikit::igfx::testing {

IPopupMenu* MenuGfx::ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool&)
{
    ShownMenu shown{menu.Title(), {}, {}, anchor, {}};
    for (int i = 0; i < menu.NItems(); ++i) {
        shown.items.push_back(menu.GetItem(i)->text.Get());
        shown.flags.push_back(menu.GetItem(i)->flags);
    }
    if (delegateLog)
        shown.logWhileOpen = *delegateLog;
    menus.push_back(shown);
    // A choose of -1 or past the last item is a close without a choice: null comes back before any
    // index is set or completion runs.
    if (choose < 0 || choose >= menu.NItems())
        return nullptr;
    menu.SetChosenIndex(choose);
    // The completion runs before returning, so the menu is already answered when the caller sees
    // it.
    if (menu.Completion())
        menu.Completion()(menu);
    return &menu;
}

bool MenuGfx::GetClipboardText(HeapString& text)
{
    // An unreadable clipboard yields empty text and false.
    text.Set(clipboardReadable ? clipboard.c_str() : "");
    return clipboardReadable;
}

bool MenuGfx::SetClipboardText(const char* text)
{
    clipboard = text;
    ++clipboardWrites;
    return true;
}

float MenuGfx::MeasureText(const ITextStyle&, const char* text, IRect& bounds)
{
    int characters = 0;
    for (const char* c = text; *c; ++c)
        if ((*c & 0xC0) != 0x80)
            ++characters;
    bounds = IRect(bounds.left, bounds.top, bounds.left + 7.0f * characters, bounds.bottom);
    return 7.0f * characters;
}

void MenuGfx::FillRect(const IColour&, const IRect& bounds, const BlendSpec* blend)
{
    // A fill without a blend is recorded at weight 1.
    filled.push_back({bounds, blend ? blend->weight : 1.0f});
}

}  // namespace ikit::igfx::testing
