/*
 * Implements the menu as entries that each hold a reference to their target, so the target stays
 * alive as long as its item, along with popup recording and choosing by tag.
 */
#include "context_menu.h"

namespace vst3::testing {

tresult VST3_CALL ContextMenu::getItem(int32 index, Item& item, IContextMenuTarget** target) {
  // An out-of-range index leaves item and target untouched.
  if (index < 0 || index >= getItemCount()) return kResultFalse;
  const Entry& entry = entries_[static_cast<size_t>(index)];
  item = entry.item;
  if (target != nullptr) *target = entry.target.get();
  return kResultOk;
}

tresult VST3_CALL ContextMenu::addItem(const Item& item, IContextMenuTarget* target) {
  entries_.push_back({item, Ref<IContextMenuTarget>::share(target)});
  return kResultOk;
}

tresult VST3_CALL ContextMenu::removeItem(const Item& item, IContextMenuTarget* target) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    // Only the tag and the target pointer are compared; other item fields are ignored.
    if (it->item.tag == item.tag && it->target.get() == target) {
      entries_.erase(it);
      return kResultOk;
    }
  }
  return kResultFalse;
}

tresult VST3_CALL ContextMenu::popup(UCoord x, UCoord y) {
  ++popups_;
  x_ = x;
  y_ = y;
  return kResultOk;
}

tresult ContextMenu::choose(int32 tag) {
  for (const Entry& entry : entries_)
    if (entry.item.tag == tag && entry.target) return entry.target->executeMenuItem(tag);
  return kResultFalse;
}

}  // namespace vst3::testing
