// The vertical-blank clock: its loop over injected display calls, sleeps and
// clock, the stale-tick filter, and a real thread's stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/platform/vblank_clock.h"

namespace ikit::igfx::testing {
namespace {

// A scripted display: opens and waits fail as the script says, time moves
// only by sleeps and waits, and the loop stops after a number of ticks.
struct Script {
  std::vector<std::string> log;
  DWORD now = 5000;
  int opensToFail = 0;
  int waitsUntilFailure = -1;  // the wait that fails (counting from 1), -1 none
  int waits = 0;
  uint32_t stopAfterTicks = 0;
  int stopAfterSleeps = 0;  // 0: sleeps never stop the loop
  bool windowTakesTicks = true;  // the window handles each tick at once
  int postsToFail = 0;
  VBlankShared* shared = nullptr;
};
Script* gScript = nullptr;

LONG APIENTRY ScriptOpen(D3dkmtOpenAdapterFromHdc* open)
{
  if (gScript->opensToFail > 0) {
    --gScript->opensToFail;
    gScript->log.push_back("open failed at " + std::to_string(gScript->now));
    return -1;
  }
  open->adapter = 42;
  open->videoPresentSourceId = 7;
  gScript->log.push_back("open at " + std::to_string(gScript->now));
  return 0;
}

LONG APIENTRY ScriptClose(const D3dkmtCloseAdapter* close)
{
  gScript->log.push_back("close " + std::to_string(close->adapter));
  return 0;
}

LONG APIENTRY ScriptWait(const D3dkmtWaitForVerticalBlankEvent* wait)
{
  gScript->now += 16;
  const bool fails = ++gScript->waits == gScript->waitsUntilFailure;
  gScript->log.push_back(std::string(fails ? "wait failed " : "wait ") + std::to_string(wait->adapter) + "/" +
                         std::to_string(wait->videoPresentSourceId));
  return fails ? -1 : 0;
}

void ScriptSleep(DWORD ms)
{
  gScript->now += ms;
  if (gScript->stopAfterSleeps > 0 && --gScript->stopAfterSleeps == 0) gScript->shared->stop = true;
}
DWORD ScriptTickCount() { return gScript->now; }

bool ScriptPost(HWND, uint32_t tick)
{
  if (gScript->postsToFail > 0) {
    --gScript->postsToFail;
    gScript->log.push_back("post failed " + std::to_string(tick));
    return false;
  }
  gScript->log.push_back("tick " + std::to_string(tick));
  if (gScript->windowTakesTicks) gScript->shared->tickPending = false;
  if (tick >= gScript->stopAfterTicks) gScript->shared->stop = true;
  return true;
}

std::vector<std::string> RunScript(Script& script, bool withDisplayCalls)
{
  VBlankShared shared;
  script.shared = &shared;
  gScript = &script;
  VBlankApi api;
  if (withDisplayCalls) {
    api.openAdapterFromHdc = ScriptOpen;
    api.closeAdapter = ScriptClose;
    api.waitForVerticalBlankEvent = ScriptWait;
  }
  api.sleep = ScriptSleep;
  api.tickCount = ScriptTickCount;
  api.post = ScriptPost;
  VBlankThreadMain(shared, api);
  gScript = nullptr;
  return script.log;
}

using Log = std::vector<std::string>;

TEST(VBlankClock, WithoutDisplayCallsTicksEverySleep)
{
  Script script;
  script.stopAfterTicks = 3;
  EXPECT_EQ(RunScript(script, false), (Log{"tick 1", "tick 2", "tick 3"}));
  EXPECT_EQ(script.now, 5000u + 3 * 16);
}

TEST(VBlankClock, AFailedOpenIsRetriedAfterASecond)
{
  Script script;
  script.opensToFail = 1;
  script.stopAfterTicks = 64;
  const Log log = RunScript(script, true);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "open failed at 5000");
  EXPECT_EQ(log[1], "tick 1");
  // Ticks go on every 16 ms meanwhile; the next open comes once 1000 ms have passed.
  Log opens;
  for (const std::string& line : log)
    if (line.rfind("open", 0) == 0) opens.push_back(line);
  EXPECT_EQ(opens, (Log{"open failed at 5000", "open at 6008"}));
}

TEST(VBlankClock, AFailedWaitClosesAndReopens)
{
  Script script;
  script.waitsUntilFailure = 2;
  script.stopAfterTicks = 3;
  EXPECT_EQ(RunScript(script, true), (Log{"open at 5000", "wait 42/7", "tick 1", "wait failed 42/7", "close 42",
                                    "tick 2", "open at 5048", "wait 42/7", "tick 3", "close 42"}));
}

TEST(VBlankClock, AtMostOneTickWaitsForTheWindow)
{
  // The window never takes its tick (its thread is held up): ten blanks post one.
  Script held;
  held.windowTakesTicks = false;
  held.stopAfterTicks = 100;
  held.stopAfterSleeps = 10;
  EXPECT_EQ(RunScript(held, false), (Log{"tick 1"}));
  // A tick that could not be posted does not wait anywhere: the next blank posts.
  Script lost;
  lost.postsToFail = 1;
  lost.stopAfterTicks = 3;
  lost.stopAfterSleeps = 10;
  EXPECT_EQ(RunScript(lost, false), (Log{"post failed 1", "tick 2", "tick 3"}));
}

TEST(VBlankClock, StaleTicksAreDropped)
{
  RedrawTickFilter filter;
  // Ticks 5, 6 and 7 were queued behind a long paint; the count stands at 7.
  EXPECT_FALSE(filter.Accept(5, 7));
  EXPECT_FALSE(filter.Accept(6, 7));
  EXPECT_TRUE(filter.Accept(7, 7));
  // Painting 7 took until the count reached 9: 8 and 9 are already posted and skipped.
  filter.AfterPaint(7, 9);
  EXPECT_FALSE(filter.Accept(8, 9));
  EXPECT_FALSE(filter.Accept(9, 9));
  EXPECT_TRUE(filter.Accept(10, 10));
  // A paint within its tick skips nothing.
  filter.AfterPaint(10, 10);
  EXPECT_TRUE(filter.Accept(11, 11));
}

TEST(VBlankClock, AStoppedThreadHasEndedAndPostsNoMore)
{
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
  std::unique_ptr<VBlankThread> clock = VBlankThread::Start(window);
  ASSERT_NE(clock, nullptr);
  // Each tick taken at once, as the window does, so the clock may post the next.
  while (clock->TickCount() < 2) {
    clock->TickHandled();
    Sleep(1);
  }
  EXPECT_TRUE(clock->Stop());
  const uint32_t ticks = clock->TickCount();
  clock->TickHandled();
  Sleep(50);
  EXPECT_EQ(clock->TickCount(), ticks);
  MSG msg;
  while (PeekMessageW(&msg, window, 0, 0, PM_REMOVE)) {}
  DestroyWindow(window);
}

}  // namespace
}  // namespace ikit::igfx::testing
