/*
 * Tests the heap-backed storage classes and two small helpers. HeapBuffer is probed through
 * Resize, Size and Allocated to fix its growth steps, its shrink threshold and the sizes it
 * refuses. TypedBuffer and PointerList build on it with item counts and ownership. StateChunk
 * appends raw bytes and reads them back at offsets, and Mutex is shown to be re-entrant on one
 * thread while it serialises four others.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "framework/heap_buffer.h"
#include "framework/mutex.h"
#include "framework/state_chunk.h"

namespace ikit {
namespace {

// One row of the growth table: a buffer of this granularity, first resized to from if from is set,
// then resized to to, must end with exactly expectedAllocation bytes reserved.
struct GrowthCase {
  int granularity;
  int from;  // size before (0: fresh buffer)
  int to;
  int expectedAllocation;
};

TEST(HeapBuffer, GrowthFollowsGranularityAndPages)
{
  // With granularity 128, each expected allocation is the request plus the larger of 128 and half
  // the request: 10+128=138, 300+150=450, 667+333=1000. Each 4096 row sits 96 bytes below a whole
  // number of 4096-byte pages, for example 4000 = 4096-96 and 8096 = 8192-96.
  const GrowthCase cases[] = {
    {128, 0, 10, 138},       {128, 10, 300, 450},    {128, 0, 667, 1000},
    {4096, 0, 1, 4000},      {4096, 0, 5000, 8096},  {4096, 0, 8000, 8096},
    {4096, 0, 100000, 147360},                       // step n / 2, whole pages
    {4096, 0, 10000000, 14192544},                   // step capped at 4 MiB
  };
  for (const GrowthCase& c : cases) {
    HeapBuffer buffer(c.granularity);
    if (c.from > 0) buffer.Resize(c.from);
    ASSERT_NE(buffer.Resize(c.to), nullptr);
    EXPECT_EQ(buffer.Size(), c.to) << c.granularity << " " << c.to;
    EXPECT_EQ(buffer.Allocated(), c.expectedAllocation) << c.granularity << " " << c.to;
  }
}

TEST(HeapBuffer, GrowthWithinAllocationKeepsBlockAndBytes)
{
  HeapBuffer buffer(128);
  auto* bytes = static_cast<char*>(buffer.Resize(10));
  std::memcpy(bytes, "0123456789", 10);
  // Growing within the reserved 138 bytes returns the same pointer, so a caller may keep that
  // pointer until the allocation is outgrown.
  EXPECT_EQ(buffer.Resize(100), bytes);  // 100 <= 138: no reallocation
  EXPECT_EQ(buffer.Allocated(), 138);
  auto* moved = static_cast<char*>(buffer.Resize(5000));
  ASSERT_NE(moved, nullptr);
  // The move to a larger block carries the first ten bytes across.
  EXPECT_EQ(std::memcmp(moved, "0123456789", 10), 0);
}

TEST(HeapBuffer, ShrinkReallocatesOnlyBelowThreshold)
{
  HeapBuffer buffer(128);
  buffer.Resize(667);
  ASSERT_EQ(buffer.Allocated(), 1000);
  // Threshold min(1000 / 2, 1000 - 4 * 128) = 488.
  buffer.Resize(600, true);
  // 600 and 489 are above the threshold, so shrinking to them changes only Size. 100 falls below
  // it and reallocates to 100+128=228.
  EXPECT_EQ(buffer.Allocated(), 1000);
  buffer.Resize(489, true);
  EXPECT_EQ(buffer.Allocated(), 1000);
  buffer.Resize(100, true);
  EXPECT_EQ(buffer.Size(), 100);
  EXPECT_EQ(buffer.Allocated(), 228);

  HeapBuffer keep(128);
  keep.Resize(667);
  // With false as the second argument, the allocation is kept whatever the new size. This holds
  // even at 0, where Resize still returns nullptr.
  keep.Resize(1, false);
  EXPECT_EQ(keep.Allocated(), 1000);
  EXPECT_EQ(keep.Resize(0, false), nullptr);
  EXPECT_EQ(keep.Allocated(), 1000);
}

TEST(HeapBuffer, ZeroNegativeAndImpossibleSizes)
{
  HeapBuffer buffer(128);
  // A negative size leaves an empty buffer with no data pointer.
  EXPECT_EQ(buffer.Resize(-5), nullptr);
  EXPECT_EQ(buffer.Size(), 0);
  EXPECT_EQ(buffer.Data(), nullptr);

  buffer.Resize(40);
  // Shrinking to 0 frees the block entirely, so Data and Allocated return to their fresh state.
  EXPECT_EQ(buffer.Resize(0, true), nullptr);
  EXPECT_EQ(buffer.Data(), nullptr);
  EXPECT_EQ(buffer.Allocated(), 0);

  // A size whose allocation would not fit 32 bits is refused; the buffer stays as it was.
  auto* bytes = static_cast<char*>(buffer.Resize(16));
  std::memcpy(bytes, "keep", 5);
  // INT_MAX plus any growth step cannot fit an int allocation. The call fails, and Size and
  // contents stay at the 16 bytes holding "keep".
  buffer.Resize(INT_MAX);
  EXPECT_EQ(buffer.Size(), 16);
  EXPECT_STREQ(static_cast<char*>(buffer.Data()), "keep");
}

TEST(HeapBuffer, CopyFromCopiesBytesAndEmptiness)
{
  HeapBuffer source(4096), target(128), empty(128);
  std::memcpy(source.Resize(6), "bytes", 6);
  target.CopyFrom(source);
  ASSERT_EQ(target.Size(), 6);
  EXPECT_STREQ(static_cast<char*>(target.Data()), "bytes");
  // Copying from an empty buffer empties the target rather than leaving its old bytes in place.
  target.CopyFrom(empty);
  EXPECT_EQ(target.Size(), 0);
}

TEST(TypedBuffer, CountsItemsAndAppends)
{
  TypedBuffer<double> values(128);
  EXPECT_EQ(values.Get(), nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_NE(values.Add(i * 0.5), nullptr);
  EXPECT_EQ(values.Count(), 100);
  // Buffer().Size() is in bytes: 100 doubles of 8 bytes each make 800.
  EXPECT_EQ(values.Buffer().Size(), 800);
  EXPECT_EQ(values.Get()[99], 49.5);
  EXPECT_EQ(values.Resize(0), nullptr);
  EXPECT_EQ(values.Get(), nullptr);
  // An impossible item count fails and leaves Count at the 0 set just before.
  EXPECT_EQ(values.Resize(INT_MAX), nullptr);
  EXPECT_EQ(values.Count(), 0);
}

TEST(TypedBuffer, AppendsAnItemOfItsOwnWhileGrowing)
{
  // Large enough that growth moves the block and releases the old pages.
  TypedBuffer<int64_t> values(4096);
  // 1<<17 eight-byte items make a megabyte, so the next growth step moves the block.
  values.Resize(1 << 17);
  for (int i = 0; i < values.Count(); ++i) values.Get()[i] = i + 7;
  // Filling up to Allocated makes the next Add the one that must grow the buffer.
  while (values.Buffer().Size() < values.Buffer().Allocated())
    ASSERT_NE(values.Add(values.Get()[0]), nullptr);
  // The item passed to Add is an element of the block that Add is about to replace. Index 1 holds
  // 1+7, so reading 8 shows that the value was taken before the old block was released.
  const int64_t* moved = values.Add(values.Get()[1]);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(*moved, 8);
}

// Records its id in a shared log when destroyed, so tests can see which items a PointerList
// deleted and in what order.
struct Tracked {
  explicit Tracked(int id, std::vector<int>* log) : id(id), log(log) {}
  ~Tracked() { log->push_back(id); }
  int id;
  std::vector<int>* log;
};

TEST(PointerList, OwnsItemsAndDestroysLastFirst)
{
  std::vector<int> destroyed;
  {
    PointerList<Tracked> list;
    for (int i = 0; i < 4; ++i) list.Add(new Tracked(i, &destroyed));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(4), nullptr);
    EXPECT_EQ(list.Get(-1), nullptr);
    // Delete destroys the item and closes the gap, so the former index 2 becomes index 1.
    list.Delete(1);
    EXPECT_EQ(destroyed, std::vector<int>{1});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1)->id, 2);
    EXPECT_EQ(list.Find(list.Get(2)), 2);
  }
  // Items left at scope exit are destroyed from the last index down: 3, then 2, then 0.
  EXPECT_EQ(destroyed, (std::vector<int>{1, 3, 2, 0}));
}

TEST(PointerList, NonOwningListOnlyForgets)
{
  std::vector<int> destroyed;
  Tracked a(1, &destroyed), b(2, &destroyed);
  {
    // The false argument makes the list non-owning: Delete removes the pointer but never runs the
    // destructor. Passing Delete the result of a Find miss does nothing.
    PointerList<Tracked> list(4096, false);
    list.Add(&a);
    list.Add(&b);
    list.Delete(list.Find(&a));
    EXPECT_EQ(list.Get(0), &b);
    list.Delete(list.Find(&a));  // not there any more: nothing happens
    EXPECT_EQ(list.Count(), 1);
  }
  EXPECT_TRUE(destroyed.empty());
}

TEST(StateChunk, AppendsAndReadsAtPositions)
{
  StateChunk chunk;
  const int32_t word = 0x01020304;
  const double value = -0.5;
  // PutBytes returns the chunk size after appending, here 4 and then 4+8=12.
  EXPECT_EQ(chunk.PutBytes(&word, 4), 4);
  EXPECT_EQ(chunk.PutBytes(&value, 8), 12);
  EXPECT_EQ(chunk.Data()[0], 0x04);  // little-endian
  int32_t readWord = 0;
  double readValue = 0;
  // GetBytes returns the offset just past what it read. It returns -1 when the read would end past
  // the data (5+8=13 > 12) or starts at a negative position.
  EXPECT_EQ(chunk.GetBytes(&readWord, 4, 0), 4);
  EXPECT_EQ(chunk.GetBytes(&readValue, 8, 4), 12);
  EXPECT_EQ(readWord, word);
  EXPECT_EQ(readValue, value);
  EXPECT_EQ(chunk.GetBytes(&readValue, 8, 5), -1);
  EXPECT_EQ(chunk.GetBytes(&readValue, 8, -1), -1);
  // A zero-length read at the very end succeeds and returns that end.
  EXPECT_EQ(chunk.GetBytes(&readValue, 0, 12), 12);
  EXPECT_EQ(chunk.PutBytes(&value, -1), -1);
  EXPECT_EQ(chunk.Size(), 12);
}

TEST(Mutex, ReentersOnItsThreadAndExcludesOthers)
{
  Mutex mutex;
  int counter = 0;
  {
    ScopedLock outer(mutex);
    // The same thread takes the mutex twice without blocking, and a ScopedLock on nullptr locks
    // nothing.
    ScopedLock inner(&mutex);
    ScopedLock none(nullptr);
    ++counter;
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        ScopedLock lock(mutex);
        ++counter;
      }
    });
  for (std::thread& thread : threads) thread.join();
  // One increment from the re-entrant block plus 4 threads × 10000 increments make 40001. Any
  // update lost under contention would show as a smaller count.
  EXPECT_EQ(counter, 40001);
}

}  // namespace
}  // namespace ikit
