// The editor view a host embeds, the host's frame around it and the content
// scale it reports. Declarations only.
#pragma once

#include "funknown.h"

namespace vst3 {

using UCoord = int32;

// Declares the editor view interfaces. IPlugView is attached to a parent whose kind the platform
// type string names, takes size, focus, key and wheel input, and is given an IPlugFrame through
// setFrame. The view asks that frame to resize it through resizeView. ViewRect stores edges rather
// than a size, so width and height are differences.
struct ViewRect {
  int32 left;
  int32 top;
  int32 right;
  int32 bottom;

  // Example: {10, 20, 110, 70} gives width 100 and height 50; an inverted rect gives negative
  // values.
  int32 getWidth() const { return right - left; }
  int32 getHeight() const { return bottom - top; }
};
static_assert(sizeof(ViewRect) == 16 && alignof(ViewRect) == 4);

inline constexpr const char* kPlatformTypeHWND = "HWND";

namespace ViewType {
inline constexpr const char* kEditor = "editor";
}

// Modifier bits of the view's key callbacks; the command key is Control on Windows.
enum KeyModifier : int16 { kShiftKey = 1 << 0, kAlternateKey = 1 << 1, kCommandKey = 1 << 2, kControlKey = 1 << 3 };

// IPlugView::setFrame names IPlugFrame before its definition, so it is declared ahead.
class IPlugFrame;

class IPlugView : public FUnknown {
 public:
  virtual tresult VST3_CALL isPlatformTypeSupported(FIDString type) = 0;
  // parent is untyped; the type string tells what it is, for example a window handle with
  // kPlatformTypeHWND.
  virtual tresult VST3_CALL attached(void* parent, FIDString type) = 0;
  virtual tresult VST3_CALL removed() = 0;
  virtual tresult VST3_CALL onWheel(float distance) = 0;
  virtual tresult VST3_CALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult VST3_CALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
  virtual tresult VST3_CALL getSize(ViewRect* size) = 0;
  virtual tresult VST3_CALL onSize(ViewRect* newSize) = 0;
  virtual tresult VST3_CALL onFocus(TBool state) = 0;
  virtual tresult VST3_CALL setFrame(IPlugFrame* frame) = 0;
  virtual tresult VST3_CALL canResize() = 0;
  virtual tresult VST3_CALL checkSizeConstraint(ViewRect* rect) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
};

class IPlugFrame : public FUnknown {
 public:
  virtual tresult VST3_CALL resizeView(IPlugView* view, ViewRect* newSize) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
};

class IPlugViewContentScaleSupport : public FUnknown {
 public:
  using ScaleFactor = float;

  virtual tresult VST3_CALL setContentScaleFactor(ScaleFactor factor) = 0;

  static constexpr Fuid iid = Fuid::fromWords(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
};

}  // namespace vst3
