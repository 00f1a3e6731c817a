// Reference counting and queryInterface for a plain object that implements
// the listed interfaces; deletes itself at the last release. The count is
// atomic, so any thread may add and release references.
#pragma once

#include <atomic>

#include "ref.h"

namespace vst3 {

template <class... Interfaces>
class ComObject : public Interfaces... {
 public:
  ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;
  virtual ~ComObject() = default;

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override {
    if (obj == nullptr) return kInvalidArgument;
    *obj = nullptr;
    if ((offerInterface<Interfaces>(iid, this, obj) || ...)) return kResultOk;
    return offerInterface<FUnknown>(iid, firstInterface(), obj) ? kResultOk : kNoInterface;
  }
  uint32 VST3_CALL addRef() override { return ++references_; }
  uint32 VST3_CALL release() override {
    const uint32 left = --references_;
    if (left == 0) delete this;
    return left;
  }

  uint32 referenceCount() const { return references_; }

 private:
  template <class First, class...>
  struct Front { using type = First; };
  FUnknown* firstInterface() { return static_cast<typename Front<Interfaces...>::type*>(this); }

  std::atomic<uint32> references_{1};
};

}  // namespace vst3
