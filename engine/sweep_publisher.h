// The stage-centre snapshot shared between the audio thread (the one writer,
// which never waits) and the editor thread (readers, which retry on a torn copy).
#pragma once

#include "engine/phaser_engine.h"

#include <atomic>
#include <cstdint>

// A sequence counter guards the copy: odd while a write is under way. Every field
// is an atomic so that a reader overlapping a write is not a data race.
struct SweepPublisher {
    std::atomic<uint32_t> sequence;
    std::atomic<float> leftHz[kMaxSweepEntries];
    std::atomic<float> rightHz[kMaxSweepEntries];
    std::atomic<int32_t> count;
    std::atomic<float> phaseDeg;
    std::atomic<float> meanLeftHz;
    std::atomic<float> meanRightHz;
};

static_assert(std::atomic<float>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free);

void WriteSweep(SweepPublisher& publisher, const SweepSnapshot& snapshot);

// False when a write overlapped the copy; out then holds a mixture and is to be discarded.
bool TryReadSweep(const SweepPublisher& publisher, SweepSnapshot& out);
