/*
 * Implements the host-side automation doubles. Each queue keeps the points of one parameter sorted
 * by sample offset. The changes object owns one queue per parameter id and creates it on first
 * use, so repeated adds for an id all land in the same queue.
 */
#include "parameter_changes.h"

#include <new>

namespace vst3::testing {

tresult VST3_CALL ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value) {
  if (index < 0 || index >= getPointCount()) return kResultFalse;
  sampleOffset = points_[static_cast<size_t>(index)].first;
  value = points_[static_cast<size_t>(index)].second;
  return kResultOk;
}

tresult VST3_CALL ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index) {
  size_t at = 0;
  while (at < points_.size() && points_[at].first < sampleOffset) ++at;
  if (at < points_.size() && points_[at].first == sampleOffset)
    points_[at].second = value;
  else
    points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(at), {sampleOffset, value});
  index = static_cast<int32>(at);
  return kResultOk;
}

IParamValueQueue* VST3_CALL ParameterChanges::getParameterData(int32 index) {
  return index >= 0 && index < getParameterCount() ? queues_[static_cast<size_t>(index)].get() : nullptr;
}

IParamValueQueue* VST3_CALL ParameterChanges::addParameterData(const ParamID& id, int32& index) {
  for (size_t i = 0; i < queues_.size(); ++i) {
    if (queues_[i]->getParameterId() == id) {
      index = static_cast<int32>(i);
      return queues_[i].get();
    }
  }
  // adopt takes over the new object's initial reference, so the vector is the queue's only owner.
  queues_.push_back(Ref<ParamValueQueue>::adopt(new ParamValueQueue(id)));
  index = getParameterCount() - 1;
  return queues_.back().get();
}

void ParameterChanges::add(ParamID id, int32 sampleOffset, ParamValue value) {
  int32 index = 0;
  // index is first set to the queue's position, then overwritten with the point's position, and
  // the caller ignores both.
  addParameterData(id, index)->addPoint(sampleOffset, value, index);
}

void ParameterChanges::addEmptyQueue(ParamID id) {
  int32 index = 0;
  addParameterData(id, index);
}

}  // namespace vst3::testing
