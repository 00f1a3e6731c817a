// Host-side application double: answers its name and makes messages and
// attribute lists. Thread: one test thread.
#pragma once

#include <string>

#include "../abi/host.h"
#include "../base/com_object.h"

namespace vst3::testing {

class HostApplication : public ComObject<IHostApplication> {
 public:
  explicit HostApplication(const char* name = "Test Host") : name_(name) {}

  tresult VST3_CALL getName(String128 name) override;
  tresult VST3_CALL createInstance(TUID cid, TUID iid, void** obj) override;

 private:
  std::string name_;
};

}  // namespace vst3::testing
