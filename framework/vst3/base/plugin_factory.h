// The class factory a module hands out: its factory record and the classes
// registered with a create function each. Created with one reference; the
// count is atomic. Classes are registered before the factory is handed out;
// after that every method only reads, so any thread may call them.
#pragma once

#include <atomic>
#include <vector>

#include "../abi/factory.h"

namespace vst3 {

class PluginFactory : public IPluginFactory3 {
 public:
  // Makes one instance with one reference, or null. createInstance turns an
  // exception thrown here into kInternalError.
  using CreateFunction = FUnknown* (*)(void* context);

  explicit PluginFactory(const PFactoryInfo& info) : info_(info) {}
  PluginFactory(const PluginFactory&) = delete;
  PluginFactory& operator=(const PluginFactory&) = delete;
  virtual ~PluginFactory() = default;

  // False for a missing create function, a repeated class id or a failed allocation.
  bool registerClass(const PClassInfo2& info, CreateFunction create, void* context);

  tresult VST3_CALL queryInterface(const TUID iid, void** obj) override;
  uint32 VST3_CALL addRef() override { return ++references_; }
  uint32 VST3_CALL release() override;

  tresult VST3_CALL getFactoryInfo(PFactoryInfo* info) override;
  int32 VST3_CALL countClasses() override;
  tresult VST3_CALL getClassInfo(int32 index, PClassInfo* info) override;
  tresult VST3_CALL createInstance(FIDString cid, FIDString iid, void** obj) override;
  tresult VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  // The classes need no host context.
  tresult VST3_CALL setHostContext(FUnknown* context) override;

 private:
  struct Entry {
    PClassInfo2 info;
    CreateFunction create;
    void* context;
  };
  const Entry* entryAt(int32 index) const;

  PFactoryInfo info_;
  std::vector<Entry> classes_;
  std::atomic<uint32> references_{1};
};

}  // namespace vst3
