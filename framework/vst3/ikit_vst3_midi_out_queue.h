// Outgoing MIDI messages of one plug-in, kept sorted by sample offset until
// the end of the block hands them to the host. Capacity changes only through
// Reserve, on the main thread while processing is stopped; Insert, Take and
// Advance run on the audio thread and never allocate: a full queue drops.
#pragma once

#include <memory>

#include "framework/ring_records.h"

namespace ikit {

class MidiOutQueue {
public:
    static constexpr int kStep = 512;

    MidiOutQueue() { Reserve(kStep); }

    // Room for at least the given number of messages, rounded up to whole steps
    // and never below what is queued. False (old room kept) when memory is short.
    bool Reserve(int messages);
    int Capacity() const { return capacity_; }
    int Count() const { return count_; }

    // After the last message whose offset is not greater; false when full.
    bool Insert(const MidiMessage& message);
    // The message at the front whose offset lies before frames, if any.
    bool TakeFrontBefore(int frames, MidiMessage& out);
    // Moves the rest on by one block: frames are subtracted from every offset.
    void Advance(int frames);

private:
    void Compact();

    std::unique_ptr<MidiMessage[]> data_;
    int capacity_ = 0;
    int front_ = 0;
    int count_ = 0;
};

}  // namespace ikit
