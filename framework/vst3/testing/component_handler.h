// Host-side component handler double: records every edit, restart and
// group call in order, and makes context menus. Which of the second and
// third handler interfaces it offers is chosen at construction, to act like
// older hosts. Thread: one test thread.
#pragma once

#include <vector>

#include "../abi/edit_controller.h"
#include "../base/com_object.h"
#include "context_menu.h"

namespace vst3::testing {

class ComponentHandler
    : public ComObject<IComponentHandler, IComponentHandler2, IComponentHandler3> {
 public:
  enum class Kind { BeginEdit, PerformEdit, EndEdit, Restart, SetDirty, OpenEditor, StartGroup, FinishGroup };
  struct Call {
    Kind kind;
    ParamID id;
    ParamValue value;
    int32 flags;
  };

  explicit ComponentHandler(bool offerHandler2 = true, bool offerHandler3 = true)
      : offer2_(offerHandler2), offer3_(offerHandler3) {}

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override;

  tresult VST3_CALL beginEdit(ParamID id) override { return record({Kind::BeginEdit, id, 0, 0}); }
  tresult VST3_CALL performEdit(ParamID id, ParamValue value) override {
    return record({Kind::PerformEdit, id, value, 0});
  }
  tresult VST3_CALL endEdit(ParamID id) override { return record({Kind::EndEdit, id, 0, 0}); }
  tresult VST3_CALL restartComponent(int32 flags) override { return record({Kind::Restart, 0, 0, flags}); }
  tresult VST3_CALL setDirty(TBool state) override { return record({Kind::SetDirty, 0, 0, state}); }
  tresult VST3_CALL requestOpenEditor(FIDString) override { return record({Kind::OpenEditor, 0, 0, 0}); }
  tresult VST3_CALL startGroupEdit() override { return record({Kind::StartGroup, 0, 0, 0}); }
  tresult VST3_CALL finishGroupEdit() override { return record({Kind::FinishGroup, 0, 0, 0}); }
  // A new menu for the caller; the handler keeps one more reference to it.
  IContextMenu* VST3_CALL createContextMenu(IPlugView* plugView, const ParamID* paramID) override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> callsOf(Kind kind) const;
  void clear() { calls_.clear(); }

  ContextMenu* lastMenu() const { return menu_.get(); }
  IPlugView* lastMenuView() const { return menuView_; }
  bool lastMenuHadParam() const { return menuHadParam_; }
  ParamID lastMenuParam() const { return menuParam_; }

 private:
  tresult record(const Call& call) {
    calls_.push_back(call);
    return kResultOk;
  }

  bool offer2_, offer3_;
  std::vector<Call> calls_;
  Ref<ContextMenu> menu_;
  IPlugView* menuView_ = nullptr;
  bool menuHadParam_ = false;
  ParamID menuParam_ = 0;
};

}  // namespace vst3::testing
