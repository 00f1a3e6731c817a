/*
 * Implements index-checked reads and capacity-checked appends for the event list.
 */
#include "event_list.h"

namespace vst3::testing {

tresult VST3_CALL EventList::getEvent(int32 index, Event& e) {
  if (index < 0 || index >= getEventCount()) return kInvalidArgument;
  e = events_[static_cast<size_t>(index)];
  return kResultOk;
}

tresult VST3_CALL EventList::addEvent(Event& e) {
  // A full list drops the event, so a capacity of 0 rejects every add.
  if (getEventCount() >= capacity_) return kResultFalse;
  events_.push_back(e);
  return kResultOk;
}

}  // namespace vst3::testing
