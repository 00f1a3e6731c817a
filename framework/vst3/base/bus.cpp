/*
 * Keeps a component's buses behind owning pointers and fills the host's BusInfo record from a
 * bus's name, type, flags and channel count.
 */
#include "bus.h"

#include <new>

#include "strings.h"

namespace vst3 {

// A bus starts active only when kDefaultActive is among its flags.
Bus::Bus(const TChar* name, BusType type, uint32 flags)
    : type_(type), flags_(flags), active_((flags & BusInfo::kDefaultActive) != 0) {
  copy16(name_, 128, name, 128);
}

Bus* BusList::add(std::unique_ptr<Bus> bus) {
  if (!bus) return nullptr;
  try {
    buses_.push_back(std::move(bus));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return buses_.back().get();
}

Bus* BusList::at(int32 index) const {
  // A negative index or one at or past count() gives null.
  return index >= 0 && index < count() ? buses_[static_cast<size_t>(index)].get() : nullptr;
}

bool BusList::describe(MediaType type, BusDirection dir, int32 index, BusInfo& info) const {
  const Bus* bus = at(index);
  if (bus == nullptr) return false;
  info.mediaType = type;
  info.direction = dir;
  info.channelCount = bus->channelCount();
  copy16(info.name, 128, bus->name(), 128);
  info.busType = bus->type();
  info.flags = bus->flags();
  return true;
}

}  // namespace vst3
