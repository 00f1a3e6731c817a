// Base of an editor view a host embeds: keeps the view rectangle, the host's
// window while attached and the host's frame. The defaults support no
// platform, take no keys and refuse resizing. Thread: the host's UI thread.
#pragma once

#include "../abi/plug_view.h"
#include "fobject.h"

namespace vst3 {

class PluginView : public FObject, public IPlugView {
 public:
  explicit PluginView(const ViewRect* rect = nullptr);

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override;
  uint32 VST3_CALL addRef() override { return FObject::addRef(); }
  uint32 VST3_CALL release() override { return FObject::release(); }

  const char* className() const override { return "CPluginView"; }
  bool isTypeOf(const char* name, bool includeBases = true) const override;

  tresult VST3_CALL isPlatformTypeSupported(FIDString type) override;
  tresult VST3_CALL attached(void* parent, FIDString type) override;
  tresult VST3_CALL removed() override;
  tresult VST3_CALL onWheel(float distance) override;
  tresult VST3_CALL onKeyDown(char16 key, int16 keyCode, int16 modifiers) override;
  tresult VST3_CALL onKeyUp(char16 key, int16 keyCode, int16 modifiers) override;
  tresult VST3_CALL getSize(ViewRect* size) override;
  tresult VST3_CALL onSize(ViewRect* newSize) override;
  tresult VST3_CALL onFocus(TBool state) override;
  // The frame belongs to the host and outlives the view's attachment, so the
  // view keeps no reference to it.
  tresult VST3_CALL setFrame(IPlugFrame* frame) override;
  tresult VST3_CALL canResize() override;
  tresult VST3_CALL checkSizeConstraint(ViewRect* rect) override;

  const ViewRect& getRect() const { return rect_; }
  void setRect(const ViewRect& rect) { rect_ = rect; }
  void* systemWindow() const { return systemWindow_; }
  IPlugFrame* plugFrame() const { return frame_; }

 private:
  ViewRect rect_{};
  void* systemWindow_ = nullptr;
  IPlugFrame* frame_ = nullptr;
};

}  // namespace vst3
