// The host's context menu for a parameter and the targets its items call
// back. Declarations only.
#pragma once

#include <cstddef>

#include "funknown.h"
#include "plug_view.h"

namespace vst3 {

// Declares the host's context-menu records and interfaces. An item is a fixed record of a UTF-16
// name, an int32 tag and flag bits, and it is added together with the IContextMenuTarget whose
// executeMenuItem takes a tag. The assert pins the 264-byte layout that the host reads.
struct IContextMenuItem {
  enum Flags : int32 {
    kIsSeparator = 1 << 0,
    kIsDisabled = 1 << 1,
    kIsChecked = 1 << 2,
    // A group start also carries the disabled bit, giving 10, and a group end also carries the
    // separator bit, giving 17.
    kIsGroupStart = 1 << 3 | kIsDisabled,
    kIsGroupEnd = 1 << 4 | kIsSeparator,
  };

  String128 name;
  int32 tag;
  int32 flags;
};
// The 256-byte name puts tag at 256 and flags at 260.
static_assert(sizeof(IContextMenuItem) == 264 && offsetof(IContextMenuItem, tag) == 256 &&
              offsetof(IContextMenuItem, flags) == 260);

class IContextMenuTarget : public FUnknown {
 public:
  virtual tresult VST3_CALL executeMenuItem(int32 tag) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x3CDF2E75, 0x85D34144, 0xBF86D36B, 0xD7C4894D);
};

class IContextMenu : public FUnknown {
 public:
  using Item = IContextMenuItem;

  virtual int32 VST3_CALL getItemCount() = 0;
  virtual tresult VST3_CALL getItem(int32 index, Item& item, IContextMenuTarget** target) = 0;
  virtual tresult VST3_CALL addItem(const Item& item, IContextMenuTarget* target) = 0;
  virtual tresult VST3_CALL removeItem(const Item& item, IContextMenuTarget* target) = 0;
  virtual tresult VST3_CALL popup(UCoord x, UCoord y) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x2E93C863, 0x0C9C4588, 0x97DBECF5, 0xAD17817D);
};

}  // namespace vst3
