// A block's automation read as one value per parameter: the last point of
// each host queue. Thread: the audio thread that calls process.
#pragma once

#include <cmath>

#include "../abi/parameter_changes.h"

namespace vst3 {

// Calls visit(id, value, sampleOffset) once per queue with its last point.
// Missing queues, empty ones and points that cannot be read or are not finite
// are passed over, so no host value can put a NaN into the audio.
template <class Visit>
void ForEachLastParamPoint(IParameterChanges* changes, Visit&& visit) {
  if (changes == nullptr) return;
  const int32 queues = changes->getParameterCount();
  for (int32 q = 0; q < queues; ++q) {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (queue == nullptr) continue;
    const int32 points = queue->getPointCount();
    int32 offset = 0;
    ParamValue value = 0.0;
    if (points < 1 || queue->getPoint(points - 1, offset, value) != kResultOk || !std::isfinite(value)) continue;
    visit(queue->getParameterId(), value, offset);
  }
}

}  // namespace vst3
