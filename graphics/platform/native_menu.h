// Popup menus shown as native Windows menus. Every menu of one popup gets a
// block of command ids, one per item, handed out depth first; the same walk
// finds the item a command id stands for. UI thread (the window's thread).
#pragma once

#include <windows.h>

#include <string>

#include "graphics/popup_menu.h"

namespace ikit::igfx {

// UTF-8 text as UTF-16 for the system's calls; text that cannot be converted gives "".
std::wstring WidenText(const char* text);

// The text item index shows: numbered when the menu asks for it (cut to 50
// bytes, never inside a character), every "&" doubled so that it shows.
std::wstring NativeMenuItemText(const IPopupMenu& menu, int index);

// A native menu for the model, its ids from nextId on (nextId moves past the
// whole tree, also past the blocks of submenus that could not be made; those
// are left out). Null when the system makes no menu.
HMENU BuildWindowsMenu(IPopupMenu& menu, int& nextId);

// The menu holding command id, walking as BuildWindowsMenu does with counter
// starting at 0; index gets the item's position. Null when no item has the id.
IPopupMenu* FindPopupMenuItem(int id, int& index, int& counter, IPopupMenu& menu);

// Shows the menu modally with its top-left corner at point (client pixels of
// window), owned by window. Returns the menu holding the chosen item with its
// chosen index set, after running that menu's completion; null when nothing
// was chosen. The menu is destroyed and the client area (width x height
// pixels) invalidated in every case, also when a completion throws.
IPopupMenu* ShowWindowsPopupMenu(HWND window, IPopupMenu& menu, POINT point, int width, int height);

}  // namespace ikit::igfx
