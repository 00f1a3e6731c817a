/*
 * Turns an IPopupMenu tree into a native popup menu, shows it modally and maps the chosen command
 * back to its item. BuildWindowsMenu, SkipMenuIds and FindPopupMenuItem all number items the same
 * way: a menu's own block of NItems ids first, then each submenu's blocks in item order. Because
 * the numbering matches, a command id can be traced back to its item after the menu closes.
 * MenuCleanup ties destroying the menu and repainting to the end of ShowWindowsPopupMenu.
 */
#include "graphics/platform/native_menu.h"

#include <cstdio>

#include "framework/utf8.h"

namespace ikit::igfx {

namespace {

// Numbered texts are cut to this many bytes.
constexpr size_t kNumberedTextBytes = 50;
// Longer menus get no column breaks.
constexpr int kMaxItemsWithColumns = 160;

// Moves nextId past the ids of menu and all its submenus.
void SkipMenuIds(const IPopupMenu& menu, int& nextId)
{
    // Example: a root of 3 items whose item 1 has a 2-item submenu takes ids 0 to 2, the submenu
    // takes 3 and 4, and nextId ends 5 higher.
    nextId += menu.NItems();
    for (int i = 0; i < menu.NItems(); ++i)
        if (const IPopupMenu* submenu = menu.GetItem(i)->submenu.get())
            SkipMenuIds(*submenu, nextId);
}

UINT MenuFlags(const IPopupMenu& menu, int index)
{
    const PopupMenuItem& item = *menu.GetItem(index);
    UINT flags = MF_STRING;
    const int perColumn = menu.ItemsPerColumn();
    // With 10 items per column, breaks come before items 10, 20 and so on; the index > 0 test
    // keeps item 0 from getting one.
    if (menu.NItems() < kMaxItemsWithColumns && perColumn > 0 && index > 0 && index % perColumn == 0)
        flags |= MF_MENUBARBREAK;
    if (item.Has(PopupMenuItem::kGreyed))
        flags |= MF_GRAYED;
    if (item.Has(PopupMenuItem::kDisabled))
        flags |= MF_DISABLED;
    if (item.Has(PopupMenuItem::kChecked))
        flags |= MF_CHECKED;
    return flags;
}

// Destroys the native menu and has the editor repaint what it covered.
class MenuCleanup {
public:
    MenuCleanup(HMENU menu, HWND window, int width, int height)
        : menu_(menu), window_(window), width_(width), height_(height)
    {
    }
    // Runs on every way out of ShowWindowsPopupMenu, stack unwinding included. Copying is deleted
    // so the menu is destroyed once.
    ~MenuCleanup()
    {
        DestroyMenu(menu_);
        const RECT all{0, 0, width_, height_};
        InvalidateRect(window_, &all, FALSE);
    }
    MenuCleanup(const MenuCleanup&) = delete;
    MenuCleanup& operator=(const MenuCleanup&) = delete;

private:
    HMENU menu_;
    HWND window_;
    int width_;
    int height_;
};

}  // namespace

std::wstring WidenText(const char* text)
{
    const TypedBuffer<wchar_t> wide = Utf8ToWide(text);
    return wide.Get() ? wide.Get() : L"";
}

std::wstring NativeMenuItemText(const IPopupMenu& menu, int index)
{
    std::string text = menu.GetItem(index)->text.Get();
    const int style = menu.PrefixStyle();
    if (style >= 1 && style <= 3) {
        static const char* const kFormats[] = {"%1d: %s", "%02d: %s", "%03d: %s"};
        // The first call only measures. The string is then sized for the terminator snprintf
        // writes and trimmed back to length afterwards.
        const int length = std::snprintf(nullptr, 0, kFormats[style - 1], index + 1, text.c_str());
        std::string numbered(static_cast<size_t>(length) + 1, '\0');
        std::snprintf(numbered.data(), numbered.size(), kFormats[style - 1], index + 1, text.c_str());
        numbered.resize(static_cast<size_t>(length));
        if (numbered.size() > kNumberedTextBytes) {
            size_t cut = kNumberedTextBytes;
            // Back to the start of a character cut in two.
            while (cut > 0 && (static_cast<unsigned char>(numbered[cut]) & 0xC0) == 0x80)
                --cut;
            // Example: a three-byte character at bytes 48 to 50 puts continuation bytes at 50 and
            // 49, so cut stops at 48, its lead byte, and the whole character is dropped.
            numbered.resize(cut);
        }
        text = numbered;
    }
    std::wstring wide = WidenText(text.c_str());
    // Windows menus treat & as a mnemonic marker. After each insert the search resumes past both
    // ampersands, so "A&B" becomes "A&&B" and is not doubled again.
    for (size_t at = wide.find(L'&'); at != std::wstring::npos; at = wide.find(L'&', at + 2))
        wide.insert(at, 1, L'&');
    return wide;
}

HMENU BuildWindowsMenu(IPopupMenu& menu, int& nextId)
{
    HMENU handle = CreatePopupMenu();
    if (!handle) {
        // Later menus keep the ids the search will count for them.
        SkipMenuIds(menu, nextId);
        return nullptr;
    }
    // The block is reserved before any submenu is built, so nested menus take ids after this
    // menu's whole block, as FindPopupMenuItem expects.
    const int blockStart = nextId;
    nextId += menu.NItems();
    for (int i = 0; i < menu.NItems(); ++i) {
        PopupMenuItem& item = *menu.GetItem(i);
        if (item.Has(PopupMenuItem::kSeparator)) {
            // A separator still uses its slot in the block but sends no command.
            AppendMenuW(handle, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = NativeMenuItemText(menu, i);
        if (item.submenu) {
            // A submenu item's own slot stays unused, since the popup is added with its handle in
            // place of an id. A submenu that could not be made is left out; its ids were already
            // skipped.
            if (HMENU submenu = BuildWindowsMenu(*item.submenu, nextId))
                AppendMenuW(handle, MenuFlags(menu, i) | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text.c_str());
            continue;
        }
        AppendMenuW(handle, MenuFlags(menu, i), static_cast<UINT_PTR>(blockStart + i), text.c_str());
    }
    return handle;
}

IPopupMenu* FindPopupMenuItem(int id, int& index, int& counter, IPopupMenu& menu)
{
    const int blockStart = counter;
    counter += menu.NItems();
    // Example from SkipMenuIds: id 4 misses the root block 0 to 2, counter is then 3, and the
    // submenu's block 3 to 4 gives index 1.
    if (id >= blockStart && id < counter) {
        index = id - blockStart;
        return &menu;
    }
    for (int i = 0; i < menu.NItems(); ++i)
        if (IPopupMenu* submenu = menu.GetItem(i)->submenu.get())
            if (IPopupMenu* found = FindPopupMenuItem(id, index, counter, *submenu))
                return found;
    return nullptr;
}

IPopupMenu* ShowWindowsPopupMenu(HWND window, IPopupMenu& menu, POINT point, int width, int height)
{
    int nextId = 0;
    HMENU handle = BuildWindowsMenu(menu, nextId);
    if (!handle)
        return nullptr;
    const MenuCleanup cleanup(handle, window, width, height);
    ClientToScreen(window, &point);
    if (!TrackPopupMenu(handle, TPM_LEFTBUTTON, point.x, point.y, 0, window, nullptr))
        return nullptr;
    // The choice arrives as a command message, left in the queue by the menu.
    MSG message;
    // A high word of 0 is what a menu sends; any other high word is not a menu choice.
    if (!PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE) || HIWORD(message.wParam) != 0)
        return nullptr;
    int index = -1;
    int counter = 0;
    IPopupMenu* chosen = FindPopupMenuItem(LOWORD(message.wParam), index, counter, menu);
    if (!chosen)
        return nullptr;
    chosen->SetChosenIndex(index);
    if (chosen->Completion())
        chosen->Completion()(*chosen);
    return chosen;
}

}  // namespace ikit::igfx
