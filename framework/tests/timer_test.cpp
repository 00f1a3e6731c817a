/*
 * Tests timers from CreateTimer, whose ticks are delivered through the message queue of the thread
 * that created them, so each test pumps that queue with PumpUntil. The tests cover ticks reaching
 * the right Timer, stopping from another thread or from the callback, destroying a timer during or
 * from inside its callback, callbacks that throw, and unknown ids passed to DispatchThreadTimer. A
 * second clock timer gives a time base, showing that a stopped timer stays silent while ticks
 * still arrive.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/timer.h"

namespace ikit {
namespace {

// Pumps this thread's messages until done() holds; false after a generous deadline.
template <class Done>
bool PumpUntil(Done done)
{
  // GetTickCount64 does not wrap, so the 20000 ms deadline comparison holds.
  const ULONGLONG deadline = GetTickCount64() + 20000;
  MSG msg;
  while (!done()) {
    if (GetTickCount64() > deadline) return false;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      // Waits up to 5 ms for new input instead of spinning.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  return true;
}

TEST(Timer, EachTimerGetsItsOwnTicks)
{
  int fastTicks = 0, slowTicks = 0;
  Timer* fastSeen = nullptr;
  Timer* slowSeen = nullptr;
  bool mixedUp = false;
  std::unique_ptr<Timer> fast, slow;
  // fast and slow are captured by reference, so each callback compares its Timer argument with the
  // pointer that owns it.
  fast = CreateTimer([&](Timer& t) { mixedUp |= &t != fast.get(); fastSeen = &t; ++fastTicks; }, 5);
  slow = CreateTimer([&](Timer& t) { mixedUp |= &t != slow.get(); slowSeen = &t; ++slowTicks; }, 40);
  ASSERT_TRUE(fast->IsRunning());
  ASSERT_TRUE(slow->IsRunning());
  ASSERT_TRUE(PumpUntil([&] { return fastTicks >= 8 && slowTicks >= 2; }));
  EXPECT_FALSE(mixedUp);
  EXPECT_EQ(fastSeen, fast.get());
  EXPECT_EQ(slowSeen, slow.get());
}

TEST(Timer, TicksRunOnTheCreatingThread)
{
  DWORD tickThread = 0;
  DWORD workerThread = 0;
  bool pumped = false;
  // The timer is created and pumped on the worker, so its ticks must report the worker's thread
  // id.
  std::thread worker([&] {
    workerThread = GetCurrentThreadId();
    int ticks = 0;
    std::unique_ptr<Timer> timer = CreateTimer([&](Timer&) { tickThread = GetCurrentThreadId(); ++ticks; }, 5);
    pumped = PumpUntil([&] { return ticks >= 3; });
  });
  worker.join();
  EXPECT_TRUE(pumped);
  EXPECT_EQ(tickThread, workerThread);
}

TEST(Timer, StoppedFromAnotherThreadStopsTicking)
{
  std::atomic<int> ticks{0};
  std::atomic<bool> created{false}, stopped{false};
  std::unique_ptr<Timer> timer;
  int ticksAfter = -1;
  std::thread worker([&] {
    timer = CreateTimer([&](Timer&) { ++ticks; }, 5);
    created = true;
    if (!PumpUntil([&] { return stopped.load(); })) return;
    int clockTicks = 0;
    // After 10 clock ticks, the stopped timer's count must not have moved.
    std::unique_ptr<Timer> clock = CreateTimer([&](Timer&) { ++clockTicks; }, 5);
    if (PumpUntil([&] { return clockTicks >= 10; })) ticksAfter = ticks;
  });
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while ((!created || ticks < 2) && GetTickCount64() < deadline) Sleep(1);
  // Stops the timer from the main thread while the worker is still pumping it.
  if (created) timer->StopTimer();
  const int ticksAtStop = ticks;
  stopped = true;
  worker.join();
  EXPECT_GE(ticksAtStop, 2);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_EQ(ticksAfter, ticksAtStop);
}

TEST(Timer, StoppedFromItsOwnCallbackStaysStopped)
{
  int ticks = 0, clockTicks = 0;
  std::unique_ptr<Timer> timer = CreateTimer([&](Timer& self) {
    if (++ticks == 3) self.StopTimer();
  }, 5);
  std::unique_ptr<Timer> clock = CreateTimer([&](Timer&) { ++clockTicks; }, 5);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 3 && clockTicks >= 20; }));
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timer->IsRunning());
  timer->StopTimer();  // a second stop is harmless
}

TEST(Timer, DestroyedFromAnotherThreadWaitsForItsRunningCallback)
{
  std::atomic<bool> stoppedInside{false}, callbackReturned{false}, destroyed{false};
  bool returnedBeforeDestroyed = false;
  std::unique_ptr<Timer> timer;
  std::thread worker([&] {
    // The first tick stops the timer and then sleeps, and any later tick returns at once.
    timer = CreateTimer([&](Timer& self) {
      if (stoppedInside) return;
      self.StopTimer();
      stoppedInside = true;
      Sleep(100);  // widens the window in which the owner destroys the timer
      callbackReturned = true;
    }, 5);
    PumpUntil([&] { return destroyed.load(); });
  });
  const ULONGLONG deadline = GetTickCount64() + 20000;
  while (!stoppedInside && GetTickCount64() < deadline) Sleep(1);
  ASSERT_TRUE(stoppedInside);
  // Destruction must wait for the running callback, so callbackReturned, read right after, must be
  // true.
  timer.reset();
  returnedBeforeDestroyed = callbackReturned;
  destroyed = true;
  worker.join();
  EXPECT_TRUE(returnedBeforeDestroyed);
}

// Counts its live copies, so a test sees whether a closure holding it still exists.
struct LiveCount {
  explicit LiveCount(int* count) : count(count) { ++*count; }
  LiveCount(const LiveCount& other) : count(other.count) { ++*count; }
  ~LiveCount() { --*count; }
  int* count;
};

TEST(Timer, DestroyedFromItsOwnCallbackKeepsTheCallbackAlive)
{
  int closures = 0;
  int closuresAfterDelete = 0;
  int ticks = 0, clockTicks = 0;
  std::unique_ptr<Timer> timer;
  {
    LiveCount counted(&closures);
    // Once the block ends, the closure holds the only LiveCount copy, so the count reads 1.
    timer = CreateTimer([&, counted](Timer&) {
      ++ticks;
      // Destroys the timer inside its own tick. The closure must stay alive until the tick
      // returns.
      timer.reset();
      closuresAfterDelete = *counted.count;  // reads its own capture after the timer is gone
    }, 5);
  }
  ASSERT_EQ(closures, 1);
  std::unique_ptr<Timer> clock = CreateTimer([&](Timer&) { ++clockTicks; }, 5);
  ASSERT_TRUE(PumpUntil([&] { return ticks >= 1 && clockTicks >= 10; }));
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(closuresAfterDelete, 1);
  EXPECT_EQ(closures, 0);  // released once the tick returned
}

TEST(Timer, ExceptionsStayInsideTheTimer)
{
  int throwingTicks = 0;
  std::unique_ptr<Timer> throwing = CreateTimer([&](Timer&) {
    ++throwingTicks;
    throw std::runtime_error("tick failed");
  }, 5);
  // An empty Function must be allowed to tick without failing.
  std::unique_ptr<Timer> empty = CreateTimer(Timer::Function(), 5);
  ASSERT_TRUE(PumpUntil([&] { return throwingTicks >= 3; }));

  // The registry lock was released: another thread can still stop timers.
  std::thread other([&] { empty.reset(); });
  other.join();
  EXPECT_EQ(empty, nullptr);
}

TEST(Timer, UnknownIdsAreIgnored)
{
  int ticks = 0;
  std::unique_ptr<Timer> timer = CreateTimer([&](Timer&) { ++ticks; }, 5);
  // Id 0 and an id with no timer are ignored and fire no tick.
  DispatchThreadTimer(nullptr, WM_TIMER, 0, 0);
  DispatchThreadTimer(nullptr, WM_TIMER, static_cast<UINT_PTR>(-12345), 0);
  EXPECT_EQ(ticks, 0);
  timer->StopTimer();
  EXPECT_FALSE(timer->IsRunning());
  timer.reset();
}

}  // namespace
}  // namespace ikit
