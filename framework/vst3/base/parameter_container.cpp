/*
 * Keeps parameters both in a list for index lookups and in a map by id. Each parameter is held by
 * the one reference the caller handed over.
 */
#include "parameter_container.h"

#include <new>

namespace vst3 {

Parameter* ParameterContainer::addParameter(Parameter* parameter) {
  if (parameter == nullptr) return nullptr;
  if (byId_.count(parameter->getId()) != 0) {
    parameter->release();
    return nullptr;
  }
  try {
    // Reserving first means the push_back below cannot throw, so the map and the list stay in
    // step.
    list_.reserve(list_.size() + 1);
    byId_.emplace(parameter->getId(), parameter);
  } catch (const std::bad_alloc&) {
    parameter->release();
    return nullptr;
  }
  list_.push_back(parameter);
  return parameter;
}

Parameter* ParameterContainer::getParameter(ParamID id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const {
  return index >= 0 && index < getParameterCount() ? list_[static_cast<size_t>(index)] : nullptr;
}

void ParameterContainer::removeAll() {
  byId_.clear();
  for (Parameter* parameter : list_) parameter->release();
  list_.clear();
}

}  // namespace vst3
