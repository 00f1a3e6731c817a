// Audio and event buses of a component, and the ordered list of one kind
// and direction. Buses change on the host's UI thread only, while processing
// is stopped; the audio thread reads them.
#pragma once

#include <memory>
#include <vector>

#include "../abi/audio_processor.h"

namespace vst3 {

class Bus {
 public:
  Bus(const TChar* name, BusType type, uint32 flags);
  virtual ~Bus() = default;

  virtual int32 channelCount() const = 0;

  const TChar* name() const { return name_; }
  BusType type() const { return type_; }
  uint32 flags() const { return flags_; }
  bool isActive() const { return active_; }
  void setActive(bool state) { active_ = state; }

 private:
  String128 name_;
  BusType type_;
  uint32 flags_;
  bool active_;
};

class AudioBus : public Bus {
 public:
  AudioBus(const TChar* name, BusType type, uint32 flags, SpeakerArrangement arrangement)
      : Bus(name, type, flags), arrangement_(arrangement) {}

  int32 channelCount() const override { return channelCountOf(arrangement_); }
  SpeakerArrangement arrangement() const { return arrangement_; }
  void setArrangement(SpeakerArrangement arrangement) { arrangement_ = arrangement; }

 private:
  SpeakerArrangement arrangement_;
};

class EventBus : public Bus {
 public:
  EventBus(const TChar* name, BusType type, uint32 flags, int32 channels)
      : Bus(name, type, flags), channels_(channels) {}

  int32 channelCount() const override { return channels_; }

 private:
  int32 channels_;
};

class BusList {
 public:
  // Takes the bus; null when it cannot be stored.
  Bus* add(std::unique_ptr<Bus> bus);
  Bus* at(int32 index) const;
  int32 count() const { return static_cast<int32>(buses_.size()); }
  void clear() { buses_.clear(); }
  // Fills the host's record for bus index; false when there is no such bus.
  bool describe(MediaType type, BusDirection dir, int32 index, BusInfo& info) const;

 private:
  std::vector<std::unique_ptr<Bus>> buses_;
};

}  // namespace vst3
