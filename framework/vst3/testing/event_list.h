// Host-side event list double with an optional capacity, beyond which
// addEvent fails as it does in hosts with fixed-size lists.
// Thread: one test thread.
#pragma once

#include <vector>

#include "../abi/events.h"
#include "../base/com_object.h"

namespace vst3::testing {

class EventList : public ComObject<IEventList> {
 public:
  explicit EventList(int32 capacity = 0x7FFFFFFF) : capacity_(capacity) {}

  int32 VST3_CALL getEventCount() override { return static_cast<int32>(events_.size()); }
  tresult VST3_CALL getEvent(int32 index, Event& e) override;
  tresult VST3_CALL addEvent(Event& e) override;

  const std::vector<Event>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  int32 capacity_;
  std::vector<Event> events_;
};

}  // namespace vst3::testing
