/*
 * Implements the host's name answer and its factory for messages and attribute lists; any other
 * class id answers kNoInterface.
 */
#include "host_application.h"

#include "../base/strings.h"
#include "attribute_list.h"

namespace vst3::testing {

tresult VST3_CALL HostApplication::getName(String128 name) {
  if (name == nullptr) return kInvalidArgument;
  toString128(name_.c_str(), name);
  return kResultOk;
}

tresult VST3_CALL HostApplication::createInstance(TUID cid, TUID iid, void** obj) {
  if (obj == nullptr) return kInvalidArgument;
  *obj = nullptr;
  // made holds the new object's first reference; queryInterface gives the caller its own, and made
  // releases its reference on return.
  Ref<FUnknown> made;
  if (sameUid(cid, IMessage::iid))
    made = Ref<FUnknown>::adopt(static_cast<IMessage*>(new Message()));
  else if (sameUid(cid, IAttributeList::iid))
    made = Ref<FUnknown>::adopt(static_cast<IAttributeList*>(new AttributeList()));
  else
    return kNoInterface;
  return made->queryInterface(iid, obj);
}

}  // namespace vst3::testing
