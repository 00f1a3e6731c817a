// Host-side context menu double: records items and popups, and lets a test
// choose an item the way a user would. Thread: one test thread.
#pragma once

#include <vector>

#include "../abi/context_menu.h"
#include "../base/com_object.h"

namespace vst3::testing {

class ContextMenu : public ComObject<IContextMenu> {
 public:
  struct Entry {
    Item item;
    Ref<IContextMenuTarget> target;
  };

  int32 VST3_CALL getItemCount() override { return static_cast<int32>(entries_.size()); }
  // The target is handed out without a reference of its own.
  tresult VST3_CALL getItem(int32 index, Item& item, IContextMenuTarget** target) override;
  tresult VST3_CALL addItem(const Item& item, IContextMenuTarget* target) override;
  // Removes the first item with the same tag and target.
  tresult VST3_CALL removeItem(const Item& item, IContextMenuTarget* target) override;
  tresult VST3_CALL popup(UCoord x, UCoord y) override;

  // Runs the target of the item with that tag; kResultFalse when there is none.
  tresult choose(int32 tag);

  const std::vector<Entry>& entries() const { return entries_; }
  int32 popupCount() const { return popups_; }
  UCoord popupX() const { return x_; }
  UCoord popupY() const { return y_; }

 private:
  std::vector<Entry> entries_;
  int32 popups_ = 0;
  UCoord x_ = 0, y_ = 0;
};

}  // namespace vst3::testing
