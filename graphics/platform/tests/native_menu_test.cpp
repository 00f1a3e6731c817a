// Native popup menus under wine: the menus the system builds, read back item
// by item, and the modal menu driven by keys sent through SendInput.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/platform/native_menu.h"
#include "graphics/platform/tests/send_keys.h"

namespace ikit::igfx {
namespace {

// Builds a menu with an empty title and one plain item for each text, in the given order.
std::unique_ptr<IPopupMenu> Menu(std::initializer_list<const char*> texts)
{
    return std::make_unique<IPopupMenu>("", texts);
}

// Root: A, Sub1 [x, SubSub [p, q]], B, Sub2 [y].
std::unique_ptr<IPopupMenu> NestedMenu()
{
    auto root = Menu({"A"});
    auto sub1 = Menu({"x"});
    sub1->AddSubmenu("SubSub", Menu({"p", "q"}));
    root->AddSubmenu("Sub1", std::move(sub1));
    root->AddItem("B");
    root->AddSubmenu("Sub2", Menu({"y"}));
    return root;
}

// The buffer starts zeroed, so an item the query cannot read comes back as an empty string.
std::wstring ItemString(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
    return text;
}

// Only the type, state and id are requested. Other fields of the returned struct stay zero.
MENUITEMINFOW ItemInfo(HMENU menu, int position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
    return info;
}

TEST(NativeMenu, IdsAreHandedOutDepthFirstAndFoundAgain)
{
    auto root = NestedMenu();
    int nextId = 0;
    // BuildWindowsMenu hands out ids starting from nextId and leaves nextId one past the last id
    // it used.
    HMENU handle = BuildWindowsMenu(*root, nextId);
    ASSERT_NE(handle, nullptr);
    // Every item takes an id, including the entries that open a submenu: 4 in the root + 2 in Sub1
    // + 2 in SubSub + 1 in Sub2 = 9.
    EXPECT_EQ(nextId, 9);
    // Root 0..3, Sub1 4..5, SubSub 6..7, Sub2 8.
    HMENU sub1 = GetSubMenu(handle, 1);
    HMENU subSub = GetSubMenu(sub1, 1);
    HMENU sub2 = GetSubMenu(handle, 3);
    EXPECT_EQ(GetMenuItemID(handle, 0), 0u);
    EXPECT_EQ(GetMenuItemID(handle, 2), 2u);
    EXPECT_EQ(GetMenuItemID(sub1, 0), 4u);
    EXPECT_EQ(GetMenuItemID(subSub, 1), 7u);
    EXPECT_EQ(GetMenuItemID(sub2, 0), 8u);
    DestroyMenu(handle);

    // On the model side, root item 1 is the Sub1 entry, and its submenu is the model menu that
    // owns ids 4 and 5.
    IPopupMenu* sub1Model = root->GetItem(1)->submenu.get();
    struct Case {
        int id;
        IPopupMenu* menu;
        int index;
    };
    // Id 5 is the SubSub entry itself, at index 1 of Sub1. Id 9 is one past the last id given out,
    // and -1 matches no item, so both find no menu.
    const Case cases[] = {
        {0, root.get(), 0},
        {2, root.get(), 2},
        {5, sub1Model, 1},
        {7, sub1Model->GetItem(1)->submenu.get(), 1},
        {8, root->GetItem(3)->submenu.get(), 0},
        {9, nullptr, -1},
        {-1, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The counter starts at 0, as nextId did when the ids were handed out, and index is only
        // checked when a menu is found.
        int index = -1;
        int counter = 0;
        EXPECT_EQ(FindPopupMenuItem(c.id, index, counter, *root), c.menu);
        if (c.menu) {
            EXPECT_EQ(index, c.index);
        }
    }
}

TEST(NativeMenu, ItemTextsAreNumberedCutAndShowTheirAmpersands)
{
    // One plain byte plus 24 two-byte characters gives 49 bytes in 25 characters.
    std::string longAccented = "a";
    for (int i = 0; i < 24; ++i)
        longAccented += "\xC3\xA9";  // e acute, two bytes
    struct Case {
        const char* name;
        int style;
        std::vector<std::string> texts;
        int position;
        std::wstring shown;
    };
    // The cut is counted in bytes. "01: " plus 46 x makes 50. For the accented text, "01: a" is 5
    // bytes and 22 two-byte characters bring it to 49. A 23rd character would end at byte 51, so
    // it is dropped whole rather than split. Each ampersand is doubled, so "&&" shows as four. A
    // two-digit number fills style 2's width without padding.
    const Case cases[] = {
        {"no prefix", 0, {"Alpha"}, 0, L"Alpha"},
        {"style 1", 1, {"Alpha"}, 0, L"1: Alpha"},
        {"style 2", 2, {"Alpha"}, 0, L"01: Alpha"},
        {"style 2, tenth item", 2, {"a", "b", "c", "d", "e", "f", "g", "h", "i", "Ten"}, 9, L"10: Ten"},
        {"style 3", 3, {"Alpha"}, 0, L"001: Alpha"},
        // Doubled for the system, so the menu shows the ampersand itself.
        {"ampersand", 0, {"R&B"}, 0, L"R&&B"},
        {"two ampersands", 1, {"&&"}, 0, L"1: &&&&"},
        {"numbered and cut to 50", 2, {std::string(60, 'x')}, 0, L"01: " + std::wstring(46, L'x')},
        {"never cut inside a character", 2, {longAccented}, 0, L"01: a" + std::wstring(22, L'\u00E9')},
        {"an unnumbered text is not cut", 0, {std::string(60, 'y')}, 0, std::wstring(60, L'y')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh menu for each case, so items and prefix style do not carry over between cases.
        IPopupMenu menu;
        for (const std::string& text : c.texts)
            menu.AddItem(text.c_str());
        menu.SetPrefixStyle(c.style);
        int nextId = 0;
        HMENU handle = BuildWindowsMenu(menu, nextId);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(ItemString(handle, c.position), c.shown);
        DestroyMenu(handle);
    }
}

TEST(NativeMenu, ColumnBreaksAndItemStates)
{
    struct Case {
        int items;
        int perColumn;
        std::vector<int> breaks;
    };
    // 25 items at 10 per column break before items 10 and 20. 3 items at 1 per column break before
    // every item after the first. 160 items at 10 per column, and any count at 0 per column, get
    // no breaks.
    for (const Case& c : {Case{25, 10, {10, 20}}, Case{160, 10, {}}, Case{25, 0, {}}, Case{3, 1, {1, 2}}}) {
        SCOPED_TRACE(c.items);
        IPopupMenu menu;
        for (int i = 0; i < c.items; ++i)
            menu.AddItem("item");
        menu.SetItemsPerColumn(c.perColumn);
        int nextId = 0;
        HMENU handle = BuildWindowsMenu(menu, nextId);
        std::vector<int> breaks;
        // A column break shows as MFT_MENUBARBREAK on the first item of each new column.
        for (int i = 0; i < c.items; ++i)
            if (ItemInfo(handle, i).fType & MFT_MENUBARBREAK)
                breaks.push_back(i);
        EXPECT_EQ(breaks, c.breaks);
        DestroyMenu(handle);
    }

    IPopupMenu menu;
    menu.AddItem("plain");
    menu.AddItem("greyed", PopupMenuItem::kGreyed);
    menu.AddItem("disabled", PopupMenuItem::kDisabled);
    menu.AddItem("checked", PopupMenuItem::kChecked);
    menu.AddItem("", PopupMenuItem::kSeparator);
    int nextId = 0;
    HMENU handle = BuildWindowsMenu(menu, nextId);
    // A plain item has no state flags at all. The checked item has MFS_CHECKED and nothing else.
    EXPECT_EQ(ItemInfo(handle, 0).fState, 0u);
    EXPECT_TRUE(ItemInfo(handle, 1).fState & MF_GRAYED);
    EXPECT_TRUE(ItemInfo(handle, 2).fState & MF_DISABLED);
    EXPECT_FALSE(ItemInfo(handle, 2).fState & MF_GRAYED) << "disabled, not greyed";
    EXPECT_EQ(ItemInfo(handle, 3).fState, UINT(MFS_CHECKED));
    EXPECT_TRUE(ItemInfo(handle, 4).fType & MFT_SEPARATOR);
    DestroyMenu(handle);
}

// A visible window of ours in the foreground, owning the menus.
class MenuOwner {
public:
    // A visible popup STATIC window that is made foreground and given focus, so the keys queued by
    // SendInput go to the menu it owns.
    MenuOwner()
        : window_(CreateWindowExW(0, L"STATIC", L"menu owner", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr))
    {
        SetForegroundWindow(window_);
        SetFocus(window_);
        // Should the keys never reach the menu, the menu still ends and the test fails instead of hanging.
        watchdog_ = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR, DWORD) { EndMenu(); });
    }
    ~MenuOwner()
    {
        // The watchdog is stopped before the window goes, so it cannot end a menu in a later test.
        KillTimer(nullptr, watchdog_);
        DestroyWindow(window_);
    }
    HWND Get() const { return window_; }

private:
    HWND window_;
    UINT_PTR watchdog_ = 0;
};

using ikit::igfx::testing::SendKeys;

TEST(NativeMenu, AChosenSubmenuItemComesBackWithItsMenu)
{
    MenuOwner owner;
    int rootCompletions = 0;
    int subCompletions = 0;
    IPopupMenu root("", {"A"}, [&](IPopupMenu&) { ++rootCompletions; });
    auto sub = std::make_unique<IPopupMenu>("", std::initializer_list<const char*>{"S1", "S2"},
                                            [&](IPopupMenu&) { ++subCompletions; });
    // The raw pointer is taken before ownership moves into root, for comparing with what the menu
    // returns.
    IPopupMenu* subModel = sub.get();
    root.AddSubmenu("Sub", std::move(sub));
    root.AddItem("C");

    // Down to "Sub", into it, down to "S2", choose.
    SendKeys({VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});
    // The keys were queued before this call, and its modal loop reads them. The result is the
    // model menu that holds the chosen item.
    IPopupMenu* chosen = ShowWindowsPopupMenu(owner.Get(), root, POINT{10, 10}, 300, 300);
    EXPECT_EQ(chosen, subModel);
    // ChosenIndex is the item's index within the menu that owns it: S2 is 1 in Sub. Root chose
    // nothing, and only Sub's completion ran.
    EXPECT_EQ(subModel->ChosenIndex(), 1);
    EXPECT_EQ(root.ChosenIndex(), -1);
    EXPECT_EQ(subCompletions, 1);
    EXPECT_EQ(rootCompletions, 0);
    MSG left;
    // PM_NOREMOVE only looks. A WM_COMMAND still queued for the owner would show the menu's choice
    // had not been consumed.
    EXPECT_FALSE(PeekMessageW(&left, owner.Get(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) << "the command was taken";
}

TEST(NativeMenu, AThrowingCompletionStillClosesTheMenuAndRepaints)
{
    MenuOwner owner;
    IPopupMenu root("", {"A", "B"}, [](IPopupMenu&) { throw std::runtime_error("completion failed"); });
    // Clearing the update region first means the later GetUpdateRect only sees what closing the
    // menu invalidated.
    ValidateRect(owner.Get(), nullptr);
    SendKeys({VK_DOWN, VK_RETURN});
    EXPECT_THROW(ShowWindowsPopupMenu(owner.Get(), root, POINT{10, 10}, 300, 300), std::runtime_error);
    // The first Down selects "A", so index 0 is recorded before the completion throws.
    EXPECT_EQ(root.ChosenIndex(), 0);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(owner.Get(), &update, FALSE));
    // The region to repaint reaches the far corner of the 300 x 300 window.
    EXPECT_EQ(update.right, 300);
    EXPECT_EQ(update.bottom, 300);
}

TEST(NativeMenu, EscapeChoosesNothing)
{
    MenuOwner owner;
    int completions = 0;
    IPopupMenu root("", {"A", "B"}, [&](IPopupMenu&) { ++completions; });
    SendKeys({VK_DOWN, VK_ESCAPE});
    // Escape closes the menu without a choice: null comes back, no index is set and no completion
    // runs.
    EXPECT_EQ(ShowWindowsPopupMenu(owner.Get(), root, POINT{10, 10}, 300, 300), nullptr);
    EXPECT_EQ(root.ChosenIndex(), -1);
    EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace ikit::igfx
