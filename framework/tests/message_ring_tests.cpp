/*
 * Tests MessageRing, a fixed-slot queue of records passed from one producer to one consumer, and
 * MakeSysExRecord, which copies a message into a record with a fixed payload field. Push fails
 * rather than overwriting when the ring is full, and Pop fails when it is empty. Records come out
 * in the order they went in, across wraparound and across threads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "framework/message_ring.h"
#include "framework/ring_records.h"

namespace ikit {
namespace {

TEST(MessageRing, HoldsOneLessThanItsSlotsAndDropsTheNewestWhenFull)
{
    // A ring of 33 slots holds 32 records because one slot stays free. So 32 pushes succeed and
    // the 33rd is refused.
    MessageRing<MidiMessage> ring(33);
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(ring.Push({i, 0x90, static_cast<uint8_t>(i), 100}));
    EXPECT_FALSE(ring.Push({99, 0x80, 1, 0}));
    EXPECT_EQ(ring.Count(), 32);

    MidiMessage out;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(ring.Pop(out));
        EXPECT_EQ(out.offset, i);  // the dropped record never shows up
    }
    EXPECT_FALSE(ring.Pop(out));
    EXPECT_EQ(ring.Count(), 0);
}

TEST(MessageRing, KeepsOrderAcrossTheWrap)
{
    // Five slots with three records per round make the read and write positions wrap past the end
    // several times over seven rounds.
    MessageRing<ParamValueRecord> ring(5);
    ParamValueRecord out;
    int next = 0, expected = 0;
    for (int round = 0; round < 7; ++round) {  // indices pass the end several times
        for (int i = 0; i < 3; ++i, ++next)
            ASSERT_TRUE(ring.Push({next, next * 0.5}));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(ring.Pop(out));
            EXPECT_EQ(out.index, expected);
            EXPECT_EQ(out.value, expected * 0.5);
            ++expected;
        }
        EXPECT_EQ(ring.Count(), 0);
    }
}

TEST(MessageRing, TwoThreadsLoseNothingWhileTheProducerRetries)
{
    // Only one thread pushes and only one pops. The producer retries each refused Push, so every
    // record must arrive once and in order.
    MessageRing<ParamValueRecord> ring(8);  // small, so the ring is often full
    constexpr int kRecords = 200000;
    std::thread producer([&] {
        for (int i = 0; i < kRecords; ++i)
            while (!ring.Push({i, static_cast<double>(i) * 2.0}))
                std::this_thread::yield();
    });
    int expected = 0;
    bool intact = true;
    ParamValueRecord out;
    while (expected < kRecords) {
        if (!ring.Pop(out)) {
            std::this_thread::yield();
            continue;
        }
        // A mismatch is recorded instead of asserted, so the loop still drains every record and
        // the producer can be joined.
        intact = intact && out.index == expected && out.value == expected * 2.0;
        ++expected;
    }
    producer.join();
    EXPECT_TRUE(intact);
    EXPECT_EQ(ring.Count(), 0);
}

TEST(SysExRecord, TakesPayloadsUpToTheFieldAndRefusesOthers)
{
    std::vector<uint8_t> bytes(600, 0xF7);
    SysExRecord record;
    record.size = 7;

    // The payload field holds 512 bytes. Sizes of 513 and -1 are refused without touching the
    // record.
    EXPECT_FALSE(MakeSysExRecord({3, 513, bytes.data()}, record));
    EXPECT_FALSE(MakeSysExRecord({3, -1, bytes.data()}, record));
    EXPECT_EQ(record.size, 7);  // refused messages leave the record alone

    ASSERT_TRUE(MakeSysExRecord({3, 512, bytes.data()}, record));
    EXPECT_EQ(record.offset, 3);
    EXPECT_EQ(record.size, 512);
    EXPECT_EQ(record.data[511], 0xF7);

    // A null data pointer with a valid size yields a record of that size with its whole field
    // zeroed, which clears the 0xF7 bytes left by the previous copy.
    ASSERT_TRUE(MakeSysExRecord({5, 4, nullptr}, record));
    EXPECT_EQ(record.size, 4);
    EXPECT_EQ(record.data[0], 0);
    EXPECT_EQ(record.data[511], 0);
}

}  // namespace
}  // namespace ikit
