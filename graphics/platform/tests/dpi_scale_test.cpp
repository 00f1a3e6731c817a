// Opening on a screen of more than 96 DPI (run in wine sessions at 144 and
// 192): the window opens at the whole part of the screen scale and takes the
// fraction on the first tick without a mouse capture.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/platform/tests/editor_test_host.h"

namespace ikit::igfx::testing {
namespace {

TEST(DpiScale, OpensAtTheWholeScaleThenTakesTheFraction)
{
  TestHost host(2400, 1600, false);
  const float screenScale = GetWindowDpiScale(host.Window());
  ASSERT_GT(screenScale, 1.0f) << "run in a session above 96 DPI";
  const int whole = static_cast<int>(screenScale);
  SetCapture(host.Window());  // no rescale while a window holds the mouse
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  PumpMessages();
  EXPECT_EQ(ClientSize(editor).cx, 1100 * whole);
  EXPECT_EQ(ClientSize(editor).cy, 760 * whole);

  ReleaseCapture();
  const int width = static_cast<int>(1100 * screenScale), height = static_cast<int>(760 * screenScale);
  EXPECT_TRUE(PumpUntil([&] { return ClientSize(editor).cx == width; }));
  EXPECT_EQ(ClientSize(editor).cy, height);
  EXPECT_EQ(g->GetScreenScale(), screenScale);
  // Input keeps landing on editor units.
  g->events.clear();
  g->Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 2, height / 2));
  ASSERT_EQ(g->events.size(), 1u);
  EXPECT_EQ(g->events[0], "down 550,380 L");
}

}  // namespace
}  // namespace ikit::igfx::testing
