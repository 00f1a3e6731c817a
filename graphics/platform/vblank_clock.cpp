/*
 * Runs the vertical-blank clock: Start allocates the shared block and passes the new thread a heap
 * copy of its shared_ptr, the entry point loads gdi32 and runs the loop, and Stop sets the flag
 * and waits. The loop waits for a vertical blank while all three adapter calls exist and an
 * adapter is open, otherwise sleeps 16 ms, and ends every pass in Tick.
 */
#include "graphics/platform/vblank_clock.h"

#include <new>

namespace ikit::igfx {

namespace {
constexpr DWORD kFallbackTickMs = 16;
constexpr DWORD kReopenDelayMs = 1000;
constexpr DWORD kStopWaitMs = 10000;

bool PostTick(HWND window, uint32_t tick) { return PostMessageW(window, kVBlankMessage, tick, 0) != FALSE; }
void SleepMs(DWORD ms) { Sleep(ms); }

template <class F>
F Lookup(HMODULE module, const char* name)
{
  return module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

// A device context of the display the window is on. Not the window's own:
// that one belongs to the UI thread, which draws with it and resizes the window.
HDC DisplayDCOf(HWND window)
{
  MONITORINFOEXW monitor = {};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return nullptr;
  return CreateDCW(nullptr, monitor.szDevice, nullptr, nullptr);
}

void Tick(VBlankShared& shared, const VBlankApi& api)
{
  // exchange returns the old flag: with a tick still pending, this pass posts nothing and the
  // count stays.
  if (shared.tickPending.exchange(true, std::memory_order_acq_rel)) return;
  const uint32_t tick = shared.tickCount.fetch_add(1, std::memory_order_acq_rel) + 1;
  // A tick that could not be posted is not waiting anywhere.
  if (!api.post(shared.window, tick)) shared.tickPending.store(false, std::memory_order_release);
}
}  // namespace

VBlankApi SystemVBlankApi(HMODULE gdi32)
{
  VBlankApi api;
  api.openAdapterFromHdc = Lookup<decltype(api.openAdapterFromHdc)>(gdi32, "D3DKMTOpenAdapterFromHdc");
  api.closeAdapter = Lookup<decltype(api.closeAdapter)>(gdi32, "D3DKMTCloseAdapter");
  api.waitForVerticalBlankEvent =
      Lookup<decltype(api.waitForVerticalBlankEvent)>(gdi32, "D3DKMTWaitForVerticalBlankEvent");
  api.sleep = SleepMs;
  api.tickCount = GetTickCount;
  api.post = PostTick;
  return api;
}

void VBlankThreadMain(VBlankShared& shared, const VBlankApi& api)
{
  const auto stopped = [&shared] { return shared.stop.load(std::memory_order_acquire); };
  if (!api.openAdapterFromHdc || !api.closeAdapter || !api.waitForVerticalBlankEvent) {
    while (!stopped()) {
      api.sleep(kFallbackTickMs);
      Tick(shared, api);
    }
    return;
  }

  D3dkmtOpenAdapterFromHdc open = {};
  bool adapterOpen = false;
  DWORD lastFailedOpen = 0;
  while (!stopped()) {
    // After a failed open, reopening waits until that failure is over kReopenDelayMs old: with the
    // clock at 5000 and a failure at 4500, 4500 >= 4000, so it sleeps instead.
    if (!adapterOpen && lastFailedOpen != 0 && lastFailedOpen >= api.tickCount() - kReopenDelayMs) {
      api.sleep(kFallbackTickMs);
    } else if (!adapterOpen) {
      open = {};
      open.hdc = DisplayDCOf(shared.window);
      // -1 counts a missing display DC as a failed open; the DC is deleted right after, opened or
      // not.
      const LONG status = open.hdc ? api.openAdapterFromHdc(&open) : -1;
      if (open.hdc) DeleteDC(open.hdc);
      if (status < 0) {
        // 0 marks "no failure": a failure at that very millisecond counts as 1.
        lastFailedOpen = api.tickCount();
        if (lastFailedOpen == 0) lastFailedOpen = 1;
        api.sleep(kFallbackTickMs);
      } else {
        lastFailedOpen = 0;
        adapterOpen = true;
      }
    }
    if (adapterOpen) {
      // A failed wait closes the adapter so a later pass reopens it, with one fallback sleep
      // meanwhile.
      const D3dkmtWaitForVerticalBlankEvent wait = {open.adapter, 0, open.videoPresentSourceId};
      if (api.waitForVerticalBlankEvent(&wait) < 0) {
        const D3dkmtCloseAdapter close = {open.adapter};
        api.closeAdapter(&close);
        adapterOpen = false;
        api.sleep(kFallbackTickMs);
      }
    }
    Tick(shared, api);
  }
  // The stop flag can end the loop with the adapter still open.
  if (adapterOpen) {
    const D3dkmtCloseAdapter close = {open.adapter};
    api.closeAdapter(&close);
  }
}

std::unique_ptr<VBlankThread> VBlankThread::Start(HWND window)
{
  // Runs inside the window's creation: out of memory means no thread, not an exception.
  std::shared_ptr<VBlankShared> shared;
  try {
    shared = std::make_shared<VBlankShared>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  shared->window = window;
  // The thread holds its own reference, so the block outlives whichever of window and thread lets
  // go first.
  std::unique_ptr<VBlankThread> clock(new (std::nothrow) VBlankThread(shared));
  auto* threadShare = new (std::nothrow) std::shared_ptr<VBlankShared>(std::move(shared));
  if (!clock || !threadShare) {
    delete threadShare;
    return nullptr;
  }
  clock->thread_ = CreateThread(nullptr, 0, VBlankThreadStart, threadShare, 0, nullptr);
  // With no thread created, nothing else will delete the heap copy.
  if (!clock->thread_) {
    delete threadShare;
    return nullptr;
  }
  return clock;
}

bool VBlankThread::Stop()
{
  if (!thread_) return true;
  shared_->stop.store(true, std::memory_order_release);
  // A thread still running after 10 s is left running; the handle is closed either way and false
  // returned.
  const bool ended = WaitForSingleObject(thread_, kStopWaitMs) == WAIT_OBJECT_0;
  CloseHandle(thread_);
  thread_ = nullptr;
  return ended;
}

DWORD WINAPI VBlankThread::VBlankThreadStart(void* parameter)
{
  std::unique_ptr<std::shared_ptr<VBlankShared>> share(static_cast<std::shared_ptr<VBlankShared>*>(parameter));
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  // A missing gdi32 gives null adapter calls, and the loop then only sleeps and ticks.
  HMODULE gdi32 = LoadLibraryW(L"gdi32.dll");
  VBlankThreadMain(**share, SystemVBlankApi(gdi32));
  if (gdi32) FreeLibrary(gdi32);
  return 0;
}

}  // namespace ikit::igfx
