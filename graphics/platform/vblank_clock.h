#pragma once
// The vertical-blank clock: a thread that waits for the display's vertical
// blank through gdi32's kernel-mode display calls (or sleeps 16 ms when they
// are missing or fail) and posts a tick per wait to the editor window, unless
// the last one is still waiting there. The state it shares with the window
// lives in a block both own, so a thread that outlives the window's wait
// touches nothing freed. Runs on its own thread; the UI thread starts and
// stops it.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace ikit::igfx {

// Tick message: wParam carries the tick count.
constexpr UINT kVBlankMessage = WM_USER + 1;
// The window timer that looks for a tick lost on its way (see RecoverLostTick).
constexpr UINT_PTR kLostTickTimerId = 3;
constexpr UINT kLostTickCheckMs = 500;

using D3dkmtHandle = UINT;

struct D3dkmtOpenAdapterFromHdc {
  HDC hdc;
  D3dkmtHandle adapter;
  LUID adapterLuid;
  UINT videoPresentSourceId;
};

struct D3dkmtCloseAdapter {
  D3dkmtHandle adapter;
};

struct D3dkmtWaitForVerticalBlankEvent {
  D3dkmtHandle adapter;
  D3dkmtHandle device;
  UINT videoPresentSourceId;
};

// What the clock calls; tests replace any of it.
struct VBlankApi {
  LONG(APIENTRY* openAdapterFromHdc)(D3dkmtOpenAdapterFromHdc*) = nullptr;
  LONG(APIENTRY* closeAdapter)(const D3dkmtCloseAdapter*) = nullptr;
  LONG(APIENTRY* waitForVerticalBlankEvent)(const D3dkmtWaitForVerticalBlankEvent*) = nullptr;
  void (*sleep)(DWORD ms) = nullptr;
  DWORD (*tickCount)() = nullptr;
  bool (*post)(HWND window, uint32_t tick) = nullptr;  // false when nothing was posted
};

// Shared by the window and its clock thread.
struct VBlankShared {
  HWND window = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> tickCount{0};  // ticks posted; written by the clock thread only
  // A posted tick the window has not taken yet: no other is posted meanwhile,
  // so a UI thread held up (a host's modal dialog) comes back to one tick,
  // not to one per blank it missed.
  std::atomic<bool> tickPending{false};
};

// The real calls: gdi32's display functions looked up by name (any may be
// missing), Sleep, GetTickCount, PostMessageW.
VBlankApi SystemVBlankApi(HMODULE gdi32);

// The thread's loop, until the stop flag is set.
void VBlankThreadMain(VBlankShared& shared, const VBlankApi& api);

// Drops stale vertical-blank ticks: only the latest count is drawn, and after
// a paint that outlasted ticks every tick already posted is skipped.
class RedrawTickFilter {
public:
  // True when the tick, seen with the clock's current count, is to be drawn.
  bool Accept(uint32_t tick, uint32_t count)
  {
    if (skipUntil_ != 0 && skipUntil_ > count) return false;
    skipUntil_ = 0;
    return tick == count;
  }
  // After painting tick, when the count has moved on meanwhile.
  void AfterPaint(uint32_t tick, uint32_t countNow)
  {
    if (tick != countNow) skipUntil_ = countNow + 1;
  }

private:
  uint32_t skipUntil_ = 0;
};

// A running clock thread. Stop() sets the flag, waits up to 10 s and closes the handle.
class VBlankThread {
public:
  // Null when the thread cannot be started.
  static std::unique_ptr<VBlankThread> Start(HWND window);
  ~VBlankThread() { Stop(); }

  // True when the thread has ended (or never ran).
  bool Stop();
  uint32_t TickCount() const { return shared_->tickCount.load(std::memory_order_acquire); }
  // UI thread, as the window takes a tick off its queue: the next may be posted.
  void TickHandled() { shared_->tickPending.store(false, std::memory_order_release); }
  // UI thread, from the window's lost-tick timer. A timer's message is only
  // taken once no posted one waits, so a tick that was waiting at the last
  // check, with no tick posted since, was taken off the queue without reaching
  // the window (a host's own message loop can do that): the clock would wait
  // for it for ever, so it may post again.
  void RecoverLostTick()
  {
    const uint32_t count = TickCount();
    if (count == countAtLastCheck_ && shared_->tickPending.load(std::memory_order_acquire)) TickHandled();
    countAtLastCheck_ = count;
  }

private:
  explicit VBlankThread(std::shared_ptr<VBlankShared> shared) : shared_(std::move(shared)) {}
  static DWORD WINAPI VBlankThreadStart(void* parameter);

  std::shared_ptr<VBlankShared> shared_;
  HANDLE thread_ = nullptr;
  uint32_t countAtLastCheck_ = 0;
};

}  // namespace ikit::igfx
