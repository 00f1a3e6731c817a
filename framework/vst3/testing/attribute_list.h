// Host-side attribute list and message doubles. The list can act like a
// careless host that fills string buffers to the last unit without a
// terminator. Thread: one test thread.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "../abi/host.h"
#include "../base/com_object.h"

namespace vst3::testing {

class AttributeList : public ComObject<IAttributeList> {
 public:
  tresult VST3_CALL setInt(AttrID id, int64 value) override { return store(id, value); }
  tresult VST3_CALL getInt(AttrID id, int64& value) override { return fetch(id, value); }
  tresult VST3_CALL setFloat(AttrID id, double value) override { return store(id, value); }
  tresult VST3_CALL getFloat(AttrID id, double& value) override { return fetch(id, value); }
  tresult VST3_CALL setString(AttrID id, const TChar* string) override;
  tresult VST3_CALL getString(AttrID id, TChar* string, uint32 sizeInBytes) override;
  tresult VST3_CALL setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
  tresult VST3_CALL getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

  // Stores the text as given, UTF-8 in, UTF-16 kept.
  void setText(AttrID id, const char* utf8);
  // getString then copies as many units as fit and leaves out the terminator.
  void omitTerminators(bool state) { omitTerminators_ = state; }
  bool has(AttrID id) const { return id != nullptr && values_.count(id) != 0; }

 private:
  using Value = std::variant<int64, double, std::u16string, std::vector<uint8>>;

  template <class T>
  tresult store(AttrID id, const T& value) {
    if (id == nullptr) return kInvalidArgument;
    values_[id] = value;
    return kResultOk;
  }
  template <class T>
  tresult fetch(AttrID id, T& value) const {
    const auto found = id != nullptr ? values_.find(id) : values_.end();
    if (found == values_.end() || !std::holds_alternative<T>(found->second)) return kResultFalse;
    value = std::get<T>(found->second);
    return kResultOk;
  }

  std::map<std::string, Value> values_;
  bool omitTerminators_ = false;
};

class Message : public ComObject<IMessage> {
 public:
  Message() : attributes_(Ref<AttributeList>::adopt(new AttributeList())) {}

  FIDString VST3_CALL getMessageID() override { return id_.c_str(); }
  void VST3_CALL setMessageID(FIDString id) override { id_ = id != nullptr ? id : ""; }
  // The list stays owned by the message (no reference is added).
  IAttributeList* VST3_CALL getAttributes() override { return attributes_.get(); }

 private:
  std::string id_;
  Ref<AttributeList> attributes_;
};

}  // namespace vst3::testing
