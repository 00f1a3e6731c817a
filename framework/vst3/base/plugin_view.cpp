/*
 * Stores the host's window, the frame and the view rectangle as plain pointers and values. Sizing
 * calls only read or overwrite the rectangle, and the other callbacks answer that the view does
 * not handle them.
 */
#include "plugin_view.h"

#include "ref.h"

namespace vst3 {

PluginView::PluginView(const ViewRect* rect) {
  // Without a rectangle the view starts with a value-initialised one.
  if (rect != nullptr) rect_ = *rect;
}

tresult VST3_CALL PluginView::queryInterface(const TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  // Any interface other than IPlugView falls to FObject, which answers only FUnknown.
  return offerInterface<IPlugView>(iid, this, obj) ? kResultOk : FObject::queryInterface(iid, obj);
}

bool PluginView::isTypeOf(const char* name, bool includeBases) const {
  return sameName(name, "CPluginView") || (includeBases && FObject::isTypeOf(name, true));
}

tresult VST3_CALL PluginView::isPlatformTypeSupported(FIDString) { return kResultFalse; }

tresult VST3_CALL PluginView::attached(void* parent, FIDString) {
  // The platform type is not checked; the parent is kept until removed clears it.
  systemWindow_ = parent;
  return kResultOk;
}

tresult VST3_CALL PluginView::removed() {
  systemWindow_ = nullptr;
  return kResultOk;
}

tresult VST3_CALL PluginView::onWheel(float) { return kResultFalse; }

tresult VST3_CALL PluginView::onKeyDown(char16, int16, int16) { return kResultFalse; }

tresult VST3_CALL PluginView::onKeyUp(char16, int16, int16) { return kResultFalse; }

tresult VST3_CALL PluginView::getSize(ViewRect* size) {
  if (size == nullptr) return kInvalidArgument;
  *size = rect_;
  return kResultOk;
}

tresult VST3_CALL PluginView::onSize(ViewRect* newSize) {
  if (newSize == nullptr) return kInvalidArgument;
  // Any size is taken as it comes, with no check against constraints.
  rect_ = *newSize;
  return kResultOk;
}

tresult VST3_CALL PluginView::onFocus(TBool) { return kResultFalse; }

tresult VST3_CALL PluginView::setFrame(IPlugFrame* frame) {
  frame_ = frame;
  return kResultOk;
}

tresult VST3_CALL PluginView::canResize() { return kResultFalse; }

tresult VST3_CALL PluginView::checkSizeConstraint(ViewRect*) { return kResultFalse; }

}  // namespace vst3
