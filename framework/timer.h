#pragma once
// Periodic callback on the thread that creates it, without a window: the
// thread's message loop dispatches the ticks. Create, stop and destroy from any
// thread; a running callback holds the process-wide timer lock, so another
// thread that stops or destroys a timer waits for it. A callback may stop or
// destroy its own timer (or others).

#include <windows.h>

#include <functional>
#include <memory>

namespace ikit {

class Timer {
public:
  using Function = std::function<void(Timer& timer)>;

  virtual ~Timer() = default;
  // Kills the timer; the object stays valid and is destroyed by its owner.
  virtual void StopTimer() = 0;
  virtual bool IsRunning() const = 0;
};

// Never null; when the system refuses the timer the object never ticks (IsRunning() is false).
std::unique_ptr<Timer> CreateTimer(Timer::Function function, int intervalMs);

// The timer procedure handed to the system; an unknown id does nothing.
void CALLBACK DispatchThreadTimer(HWND window, UINT message, UINT_PTR eventId, DWORD time);

}  // namespace ikit
