// The menu model the native popup menus show: items with text, flags, a tag
// and an optional submenu, plus how the menu is laid out and which item the
// user chose. UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "framework/heap_buffer.h"
#include "framework/heap_string.h"

namespace ikit::igfx {

class IPopupMenu;

// Called by the platform menu with the menu (or submenu) that holds the chosen item.
using PopupCompletion = std::function<void(IPopupMenu& menu)>;

struct PopupMenuItem {
    enum Flags : int32_t {
        kGreyed = 1,     // disabled and drawn grey
        kDisabled = 2,   // disabled, drawn normally
        kChecked = 4,
        kSeparator = 8,  // the text is not shown
    };

    explicit PopupMenuItem(const char* text, int32_t flags = 0, int32_t tag = -1) : text(text), flags(flags), tag(tag) {}

    bool Has(Flags flag) const { return (flags & flag) != 0; }

    HeapString text;
    std::unique_ptr<IPopupMenu> submenu;
    int32_t flags;
    int32_t tag;
};

class IPopupMenu {
public:
    // One item (flags 0, tag -1) per text, in order.
    explicit IPopupMenu(const char* title = "", std::initializer_list<const char*> texts = {},
                        PopupCompletion completion = nullptr);
    ~IPopupMenu();
    IPopupMenu(const IPopupMenu&) = delete;
    IPopupMenu& operator=(const IPopupMenu&) = delete;

    // Deletes the items, last first, each with its submenu. Resetting all also
    // forgets the choice and the number prefix.
    void Clear(bool resetAll = true);

    // Takes the item; null (and the item deleted) when the list cannot grow.
    PopupMenuItem* AddItem(PopupMenuItem* item);
    PopupMenuItem* AddItem(const char* text, int32_t flags = 0, int32_t tag = -1);
    // An item showing the submenu, which the item then owns.
    PopupMenuItem* AddSubmenu(const char* text, std::unique_ptr<IPopupMenu> submenu, int32_t flags = 0);

    int NItems() const { return items_.Count(); }
    PopupMenuItem* GetItem(int index) const { return items_.Get(index); }
    // The chosen item, or null.
    PopupMenuItem* ChosenItem() const { return items_.Get(chosenIndex_); }

    // Column break every n items; 0 for none.
    int32_t ItemsPerColumn() const { return itemsPerColumn_; }
    void SetItemsPerColumn(int32_t n) { itemsPerColumn_ = n; }
    // 0 none; 1, 2, 3: items numbered from 1 with that many digits at least.
    int32_t PrefixStyle() const { return prefixStyle_; }
    void SetPrefixStyle(int32_t style) { prefixStyle_ = style; }
    // Position of the chosen item, -1 for none.
    int32_t ChosenIndex() const { return chosenIndex_; }
    void SetChosenIndex(int32_t index) { chosenIndex_ = index; }
    const PopupCompletion& Completion() const { return completion_; }
    void SetCompletion(PopupCompletion completion) { completion_ = std::move(completion); }
    const char* Title() const { return title_.Get(); }
    void SetTitle(const char* title) { title_.Set(title); }

private:
    int32_t itemsPerColumn_ = 0;
    int32_t prefixStyle_ = 0;
    int32_t chosenIndex_ = -1;
    PointerList<PopupMenuItem> items_{4096, true};
    PopupCompletion completion_;
    HeapString title_;
};

}  // namespace ikit::igfx
