/*
 * Implements the handler's interface filtering, context-menu creation and call lookup; edits reach
 * the call list through the header's inline methods, and callsOf filters that list.
 */
#include "component_handler.h"

namespace vst3::testing {

tresult VST3_CALL ComponentHandler::queryInterface(const TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  // Checked before the base lookup, so an interface left out answers kNoInterface and leaves *obj
  // null.
  if ((!offer2_ && sameUid(iid, IComponentHandler2::iid)) || (!offer3_ && sameUid(iid, IComponentHandler3::iid)))
    return kNoInterface;
  return ComObject::queryInterface(iid, obj);
}

IContextMenu* VST3_CALL ComponentHandler::createContextMenu(IPlugView* plugView, const ParamID* paramID) {
  menu_ = Ref<ContextMenu>::adopt(new ContextMenu());
  menuView_ = plugView;
  menuHadParam_ = paramID != nullptr;
  menuParam_ = paramID != nullptr ? *paramID : 0;
  // This extra reference goes to the caller; menu_ holds its own.
  menu_->addRef();
  return menu_.get();
}

std::vector<ComponentHandler::Call> ComponentHandler::callsOf(Kind kind) const {
  std::vector<Call> found;
  for (const Call& call : calls_)
    if (call.kind == kind) found.push_back(call);
  return found;
}

}  // namespace vst3::testing
