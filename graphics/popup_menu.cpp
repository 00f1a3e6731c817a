/*
 * Builds the popup menu model. Every add goes through AddItem taking an item, which deletes an
 * item the list refuses, so callers get either an owned item or null.
 */
#include "graphics/popup_menu.h"

namespace ikit::igfx {

IPopupMenu::IPopupMenu(const char* title, std::initializer_list<const char*> texts, PopupCompletion completion)
    : completion_(std::move(completion)), title_(title)
{
    for (const char* text : texts)
        AddItem(text);
}

IPopupMenu::~IPopupMenu()
{
    // Clearing without reset only drops the items; the object is going away, so choice and prefix
    // need no reset.
    Clear(false);
}

void IPopupMenu::Clear(bool resetAll)
{
    items_.Empty();
    if (resetAll) {
        chosenIndex_ = -1;
        prefixStyle_ = 0;
    }
}

PopupMenuItem* IPopupMenu::AddItem(PopupMenuItem* item)
{
    if (items_.Add(item))
        return item;
    delete item;
    return nullptr;
}

PopupMenuItem* IPopupMenu::AddItem(const char* text, int32_t flags, int32_t tag)
{
    return AddItem(new PopupMenuItem(text, flags, tag));
}

PopupMenuItem* IPopupMenu::AddSubmenu(const char* text, std::unique_ptr<IPopupMenu> submenu, int32_t flags)
{
    auto* item = new PopupMenuItem(text, flags);
    item->submenu = std::move(submenu);
    return AddItem(item);
}

}  // namespace ikit::igfx
