// The controller's parameters, in the order hosts list them, found by id.
// Owns one reference to each. Thread: the host's UI thread.
#pragma once

#include <new>
#include <unordered_map>
#include <vector>

#include "parameter.h"

namespace vst3 {

class ParameterContainer {
 public:
  ParameterContainer() = default;
  ParameterContainer(const ParameterContainer&) = delete;
  ParameterContainer& operator=(const ParameterContainer&) = delete;
  ~ParameterContainer() { removeAll(); }

  // Takes over the caller's reference. A null parameter, a repeated id or a
  // failed allocation gives null, and the parameter is released.
  Parameter* addParameter(Parameter* parameter);
  // Adds a plain parameter built from the record.
  Parameter* addParameter(const ParameterInfo& info) { return addParameter(new (std::nothrow) Parameter(info)); }

  Parameter* getParameter(ParamID id) const;
  Parameter* getParameterByIndex(int32 index) const;
  int32 getParameterCount() const { return static_cast<int32>(list_.size()); }
  void removeAll();

 private:
  std::vector<Parameter*> list_;
  std::unordered_map<ParamID, Parameter*> byId_;
};

}  // namespace vst3
