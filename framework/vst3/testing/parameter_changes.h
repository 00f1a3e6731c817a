// Host-side automation doubles: value queues and the set of them handed to
// process. Thread: one test thread.
#pragma once

#include <utility>
#include <vector>

#include "../abi/parameter_changes.h"
#include "../base/com_object.h"

namespace vst3::testing {

class ParamValueQueue : public ComObject<IParamValueQueue> {
 public:
  explicit ParamValueQueue(ParamID id) : id_(id) {}

  ParamID VST3_CALL getParameterId() override { return id_; }
  int32 VST3_CALL getPointCount() override { return static_cast<int32>(points_.size()); }
  tresult VST3_CALL getPoint(int32 index, int32& sampleOffset, ParamValue& value) override;
  // Keeps the points ordered by offset; a point at an existing offset replaces it.
  tresult VST3_CALL addPoint(int32 sampleOffset, ParamValue value, int32& index) override;

 private:
  ParamID id_;
  std::vector<std::pair<int32, ParamValue>> points_;
};

class ParameterChanges : public ComObject<IParameterChanges> {
 public:
  int32 VST3_CALL getParameterCount() override { return static_cast<int32>(queues_.size()); }
  // The queue stays owned by this object (no reference is added).
  IParamValueQueue* VST3_CALL getParameterData(int32 index) override;
  // The queue of that id, made when there is none yet.
  IParamValueQueue* VST3_CALL addParameterData(const ParamID& id, int32& index) override;

  // Adds one point to the queue of id.
  void add(ParamID id, int32 sampleOffset, ParamValue value);
  // Adds a queue that holds no point, which a reader must skip.
  void addEmptyQueue(ParamID id);
  void clear() { queues_.clear(); }

 private:
  std::vector<Ref<ParamValueQueue>> queues_;
};

}  // namespace vst3::testing
