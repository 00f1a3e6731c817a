#include "framework/timer.h"

#include <atomic>
#include <utility>

#include "framework/heap_buffer.h"
#include "framework/mutex.h"

namespace ikit {

namespace {

class Timer_impl;

// Every running timer, so that the one timer procedure finds the object behind an id.
struct TimerRegistry {
  Mutex lock;
  PointerList<Timer_impl> timers{4096, false};
};

TimerRegistry& Registry()
{
  static TimerRegistry registry;
  return registry;
}

class Timer_impl final : public Timer {
public:
  Timer_impl(Function function, int intervalMs)
    : mFunction(std::make_shared<Function>(std::move(function))), mInterval(intervalMs) {}
  ~Timer_impl() override
  {
    // A timer that stopped itself may still be inside its callback on its own
    // thread: the lock makes a destroying thread wait for that callback to return.
    if (!mStarted) return;
    ScopedLock lock(Registry().lock);
    StopTimer();
  }

  void Start()
  {
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(mInterval), DispatchThreadTimer);
    if (!id) return;
    mStarted = true;
    ScopedLock lock(Registry().lock);
    mEventId = id;
    if (!Registry().timers.Add(this)) {
      KillTimer(nullptr, id);
      mEventId = 0;
    }
  }

  void StopTimer() override
  {
    if (!mEventId) return;
    ScopedLock lock(Registry().lock);
    // Another thread may have stopped it while this one waited for the lock.
    const UINT_PTR id = mEventId.exchange(0);
    if (!id) return;
    KillTimer(nullptr, id);
    Registry().timers.Delete(Registry().timers.Find(this));
  }

  bool IsRunning() const override { return mEventId != 0; }

  bool Owns(UINT_PTR eventId) const { return mEventId == eventId && mThread == GetCurrentThreadId(); }

  // Shared so that a tick keeps the function alive when it destroys its own timer.
  std::shared_ptr<Function> CallTarget() const { return mFunction; }

private:
  // Read without the lock by StopTimer and IsRunning on any thread.
  std::atomic<UINT_PTR> mEventId{0};
  bool mStarted = false;
  std::shared_ptr<Function> mFunction;
  int mInterval;
  // Thread timer ids belong to the creating thread's message queue.
  DWORD mThread = GetCurrentThreadId();
};

}  // namespace

std::unique_ptr<Timer> CreateTimer(Timer::Function function, int intervalMs)
{
  auto timer = std::make_unique<Timer_impl>(std::move(function), intervalMs);
  timer->Start();
  return timer;
}

void CALLBACK DispatchThreadTimer(HWND, UINT, UINT_PTR eventId, DWORD)
{
  // Nothing may unwind into the system's message dispatch.
  try {
    TimerRegistry& registry = Registry();
    ScopedLock lock(registry.lock);
    for (int i = 0; i < registry.timers.Count(); ++i) {
      Timer_impl* timer = registry.timers.Get(i);
      if (timer->Owns(eventId)) {
        const std::shared_ptr<Timer::Function> function = timer->CallTarget();
        (*function)(*timer);
        return;
      }
    }
    // Stopped from another thread: the system only lets this thread kill it.
    KillTimer(nullptr, eventId);
  } catch (...) {
  }
}

}  // namespace ikit
