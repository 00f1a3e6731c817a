/*
 * Implements a sequence lock. WriteSweep makes the counter odd, stores every field, then makes it
 * even. TryReadSweep copies between two counter reads and keeps the copy only when both reads give
 * the same even value. The counter is read and then stored in two steps, so this relies on there
 * being one writer.
 */
#include "engine/sweep_publisher.h"

#include <algorithm>

void WriteSweep(SweepPublisher& publisher, const SweepSnapshot& snapshot)
{
    const uint32_t sequence = publisher.sequence.load(std::memory_order_relaxed);
    publisher.sequence.store(sequence + 1, std::memory_order_relaxed);
    // Release stores keep the odd count ahead of every field; acquire loads keep
    // the reader's second count read behind them (no fences: sanitizers see these).
    for (int i = 0; i < kMaxSweepEntries; ++i) {
        publisher.leftHz[i].store(snapshot.leftHz[i], std::memory_order_release);
        publisher.rightHz[i].store(snapshot.rightHz[i], std::memory_order_release);
    }
    publisher.count.store(snapshot.count, std::memory_order_release);
    publisher.phaseDeg.store(snapshot.phaseDeg, std::memory_order_release);
    publisher.meanLeftHz.store(snapshot.meanLeftHz, std::memory_order_release);
    publisher.meanRightHz.store(snapshot.meanRightHz, std::memory_order_release);
    publisher.sequence.store(sequence + 2, std::memory_order_release);
}

bool TryReadSweep(const SweepPublisher& publisher, SweepSnapshot& out)
{
    const uint32_t before = publisher.sequence.load(std::memory_order_acquire);
    out = SweepSnapshot{};
    // A torn count is clamped so the loop below never indexes past the arrays; entries past count
    // stay zero from the reset above.
    out.count = std::clamp(publisher.count.load(std::memory_order_acquire), 0, kMaxSweepEntries);
    out.phaseDeg = publisher.phaseDeg.load(std::memory_order_acquire);
    out.meanLeftHz = publisher.meanLeftHz.load(std::memory_order_acquire);
    out.meanRightHz = publisher.meanRightHz.load(std::memory_order_acquire);
    for (int i = 0; i < out.count; ++i) {
        out.leftHz[i] = publisher.leftHz[i].load(std::memory_order_acquire);
        out.rightHz[i] = publisher.rightHz[i].load(std::memory_order_acquire);
    }
    const uint32_t after = publisher.sequence.load(std::memory_order_relaxed);
    // An odd value in before means a write was under way; a changed value means a write began or
    // ended during the copy.
    return (before & 1u) == 0 && before == after;
}
