// The editor window under wine: whose GL context is current around every
// road, the window class and clock over a window's life, painting of dirty
// regions and update regions, and resizing with the host's windows.
#include <gtest/gtest.h>

#include "graphics/platform/tests/editor_test_host.h"

namespace ikit::igfx::testing {
namespace {

const IColour kRed(255, 255, 0, 0);

int CountColour(const std::vector<uint32_t>& pixels, uint32_t rgb)
{
  int n = 0;
  for (uint32_t p : pixels) n += (p & 0xFFFFFF) == rgb;
  return n;
}

SIZE WindowSize(HWND window)
{
  RECT r = {};
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

void Repaint(TestWin& g)
{
  HWND window = static_cast<HWND>(g.GetPlatformWindow());
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
}

TEST(EditorWindowContext, TheHostContextSurvivesEveryRoad)
{
  TestHost host;
  ASSERT_NE(host.HostContext(), nullptr);
  HGLRC duringPaint = nullptr;
  HGLRC afterBitmapLoad = nullptr;
  host.layout = [&](IGfx& g) {
    g.EnableTooltips(true);
    auto* control = new ColourControl(IRect(20, 20, 120, 70), kRed);
    control->duringDraw = [&](IGfx& graphics) {
      duringPaint = wglGetCurrentContext();
      const char bytes[16] = "not an image";
      graphics.LoadBitmapFromData("paint.png", bytes, sizeof(bytes), 1, false, 1);
      afterBitmapLoad = wglGetCurrentContext();
    };
    g.AddControl(control);
  };
  host.MakeHostContextCurrent();
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext()) << "after opening";
  EXPECT_EQ(wglGetCurrentDC(), host.HostDC());

  Repaint(*g);
  ASSERT_NE(duringPaint, nullptr);
  EXPECT_NE(duringPaint, host.HostContext());
  EXPECT_EQ(afterBitmapLoad, duringPaint) << "a bitmap loaded while painting keeps the window's context";
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext()) << "after painting";

  host.delegate.resizeAnswer = true;  // the host sizes its own window (with its context current)
  g->ResizeEditor(1100, 760, 1.25f, true);
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext()) << "after rescaling";
  host.Close();
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext()) << "after closing";
  EXPECT_EQ(wglGetCurrentDC(), host.HostDC());
}

TEST(EditorWindowContext, NoContextBeforeMeansNoneAfterOpening)
{
  TestHost host;
  host.layout = [](IGfx& g) { g.EnableTooltips(true); };
  wglMakeCurrent(nullptr, nullptr);
  ASSERT_NE(host.Open(), nullptr);
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  host.Graphics()->MakeGLContextCurrent();
  EXPECT_NE(wglGetCurrentContext(), nullptr);
  host.Graphics()->RestoreGLContext();
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(EditorWindowContext, APairWithoutAWindowDoesNothing)
{
  TestHost host;
  host.MakeHostContextCurrent();
  RecordingDelegate delegate;
  TestWin closed(&delegate, 1100, 760, 30, 1.0f);
  closed.MakeGLContextCurrent();
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
  closed.RestoreGLContext();
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
}

TEST(EditorWindowLifecycle, TheClassLivesFromTheFirstOpenToTheLastClose)
{
  const auto classRegistered = [] {
    WNDCLASSW info;
    return GetClassInfoW(GetModuleHandleW(nullptr), L"IKitWndClass", &info) != 0;
  };
  TestHost first, second;
  ASSERT_FALSE(classRegistered());
  ASSERT_NE(first.Open(), nullptr);
  ASSERT_NE(second.Open(), nullptr);
  EXPECT_TRUE(classRegistered());
  first.Close();
  EXPECT_TRUE(classRegistered()) << "the second editor still uses it";
  second.Close();
  EXPECT_FALSE(classRegistered());
}

TEST(EditorWindowLifecycle, AWindowThatCannotBeMadeLeavesNothingBehind)
{
  TestHost host;
  HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  host.MakeHostContextCurrent();
  EXPECT_EQ(host.delegate.OpenEditorWindow(gone), nullptr);
  EXPECT_FALSE(host.Graphics()->PlatformWindowIsOpen());
  WNDCLASSW info;
  EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"IKitWndClass", &info)) << "the class went with the count";
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
  // The same object opens fine afterwards.
  EXPECT_NE(host.Graphics()->OpenPlatformWindow(host.Window()), nullptr);
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
}

TEST(EditorWindowLifecycle, ReopeningKeepsSizeAndOffset)
{
  TestHost host;
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  g->ResizeEditor(900, 600, 1.0f, true);
  SetWindowPos(editor, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT hostRect = {};
  GetWindowRect(host.Window(), &hostRect);
  RECT before = {};
  GetWindowRect(editor, &before);

  ASSERT_NE(g->OpenPlatformWindow(host.Window()), nullptr);
  editor = static_cast<HWND>(g->GetPlatformWindow());
  RECT after = {};
  GetWindowRect(editor, &after);
  EXPECT_EQ(after.left - hostRect.left, before.left - hostRect.left);
  EXPECT_EQ(after.top - hostRect.top, before.top - hostRect.top);
  EXPECT_EQ(WindowSize(editor).cx, 900);
  EXPECT_EQ(WindowSize(editor).cy, 600);
}

TEST(EditorWindowClock, TimerIntervalsAndVersions)
{
  const struct {
    int fps;
    UINT ms;
  } intervals[] = {{30, 33}, {50, 20}, {60, 15}, {100, 15}};
  for (const auto& c : intervals) EXPECT_EQ(IGfxWin::RedrawTimerInterval(c.fps), c.ms) << c.fps;

  const struct {
    DWORD major, minor;
    WORD servicePack;
    bool vblank;
  } versions[] = {{6, 1, 1, false}, {6, 2, 0, true}, {6, 3, 0, true}, {10, 0, 0, true}, {5, 2, 3, false}};
  for (const auto& v : versions)
    EXPECT_EQ(IGfxWin::IsWindows8OrLater(v.major, v.minor, v.servicePack), v.vblank) << v.major << "." << v.minor;
}

// An open editor whose one control fills (0, 0, 50, 50) red; the pointer
// follows every layout, reopening's too.
class EditorWindowTicks : public ::testing::Test {
protected:
  void SetUp() override
  {
    host.layout = [this](IGfx& graphics) {
      control = static_cast<ColourControl*>(graphics.AddControl(new ColourControl(IRect(0, 0, 50, 50), kRed)));
    };
    g = host.Open();
    ASSERT_NE(g, nullptr);
  }

  TestHost host;
  ColourControl* control = nullptr;
  TestWin* g = nullptr;
};

TEST_F(EditorWindowTicks, TheClockPaintsDirtyControls)
{
  // The clock paints what opening marked dirty.
  ASSERT_TRUE(PumpUntil([&] { return control->draws > 0; }));
  const int draws = control->draws;
  control->MarkDirty(false);
  EXPECT_TRUE(PumpUntil([&] { return control->draws > draws; }));
}

TEST_F(EditorWindowTicks, AReopenedClockDrawsItsFirstTick)
{
  ASSERT_TRUE(g->VBlankMode()) << "the test session reports Windows 10";
  // A clock that has counted a while, then a paint that outlasts its ticks:
  // the ticks up to that count are to be skipped.
  ASSERT_TRUE(PumpUntil([&] { return g->VBlankTickCount() >= 20; }));
  const int draws = control->draws;
  uint32_t countBefore = 0, countAfter = 0;
  control->duringDraw = [&](IGfx&) {
    countBefore = g->VBlankTickCount();
    for (int i = 0; i < 200 && g->VBlankTickCount() == countBefore; ++i) Sleep(10);
    countAfter = g->VBlankTickCount();
  };
  control->MarkDirty(false);
  ASSERT_TRUE(PumpUntil([&] { return control->draws > draws; }));
  ASSERT_GT(countAfter, countBefore) << "no tick came during the paint: nothing to skip";
  control->duringDraw = nullptr;

  // The same object opens a new window, whose clock counts from 1 again; its
  // newest tick draws what opening marked dirty. Sent by hand, as the clock
  // would post it: the count may move between reading and sending, so a few tries.
  ASSERT_NE(g->OpenPlatformWindow(host.Window()), nullptr);
  for (int attempt = 0; attempt < 5 && control->draws == 0; ++attempt)
    g->Send(kVBlankMessage, g->VBlankTickCount(), 0);
  EXPECT_GT(control->draws, 0) << "the new clock's ticks were taken for stale ones";
}

TEST_F(EditorWindowTicks, AHeldUpWindowFindsOneTickWaiting)
{
  ASSERT_TRUE(g->VBlankMode()) << "the test session reports Windows 10";
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  PumpMessages();
  Sleep(2000);  // the UI thread held up, as by a host's modal dialog
  std::vector<MSG> ticks;
  for (MSG msg; PeekMessageW(&msg, editor, kVBlankMessage, kVBlankMessage, PM_REMOVE);) ticks.push_back(msg);
  EXPECT_EQ(ticks.size(), 1u);
  // Once the waiting tick is handled, the clock goes on.
  for (const MSG& msg : ticks) DispatchMessageW(&msg);
  const uint32_t count = g->VBlankTickCount();
  EXPECT_TRUE(PumpUntil([&] { return g->VBlankTickCount() >= count + 3; }));
}

TEST_F(EditorWindowTicks, ATickLostOnItsWayDoesNotStopTheClock)
{
  ASSERT_TRUE(g->VBlankMode()) << "the test session reports Windows 10";
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  PumpMessages();
  // A host's own message loop takes the waiting tick off the queue and drops it.
  int dropped = 0;
  for (int i = 0; i < 200 && dropped == 0; ++i) {
    Sleep(10);
    for (MSG msg; PeekMessageW(&msg, editor, kVBlankMessage, kVBlankMessage, PM_REMOVE);) ++dropped;
  }
  ASSERT_GT(dropped, 0);
  const uint32_t count = g->VBlankTickCount();
  bool resumed = false;
  for (int i = 0; i < 1000 && !resumed; ++i) {
    PumpMessages();
    Sleep(10);
    resumed = g->VBlankTickCount() >= count + 3;
  }
  EXPECT_TRUE(resumed) << "the clock still waits for the dropped tick";
}

TEST(EditorWindowPaint, AControlsColourReachesTheWindow)
{
  TestHost host;
  host.layout = [](IGfx& g) { g.AddControl(new ColourControl(IRect(20, 20, 120, 70), kRed)); };
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  Repaint(*g);
  int w = 0, h = 0;
  const std::vector<uint32_t> pixels = PrintEditor(static_cast<HWND>(g->GetPlatformWindow()), w, h);
  SavePrintedFrame(pixels, w, h);
  EXPECT_EQ(w, 1100);
  EXPECT_EQ(h, 760);
  EXPECT_EQ(CountColour(pixels, 0xFF0000), 100 * 50);
  EXPECT_EQ(pixels[25 * w + 25] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[10 * w + 10] >> 24, 0xFFu) << "printed opaque";
}

TEST(EditorWindowPaint, ManyUpdateRectanglesArriveAsOneBox)
{
  // A control off the diagonal of small invalid squares is drawn only when
  // the update region comes as its bounding box.
  for (const int squares : {10, 70}) {
    TestHost host;
    ColourControl* offDiagonal = nullptr;
    host.layout = [&](IGfx& g) {
      offDiagonal = static_cast<ColourControl*>(g.AddControl(new ColourControl(IRect(600, 150, 640, 190), kRed)));
    };
    TestWin* g = host.Open();
    ASSERT_NE(g, nullptr);
    auto editor = static_cast<HWND>(g->GetPlatformWindow());
    Repaint(*g);
    const int draws = offDiagonal->draws;
    for (int i = 0; i < squares; ++i) {
      const RECT square = {i * 15, 100 + i * 9, i * 15 + 4, 100 + i * 9 + 4};
      InvalidateRect(editor, &square, FALSE);
    }
    UpdateWindow(editor);
    EXPECT_EQ(offDiagonal->draws > draws, squares > 62) << squares;
  }
}

TEST(EditorWindowSize, PlatformResizeMovesTheHostsWindowsByTheSameAmount)
{
  for (const bool parentResized : {false, true}) {
    TestHost host;
    HWND grandparent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1250, 850, host.Window(),
                                       nullptr, nullptr, nullptr);
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1200, 800, grandparent, nullptr,
                                  nullptr, nullptr);
    TestWin* g = host.Open(parent);
    ASSERT_NE(g, nullptr);
    auto editor = static_cast<HWND>(g->GetPlatformWindow());
    host.delegate.resizeAnswer = parentResized;  // whether the host resized its windows itself

    g->ResizeEditor(1200, 800, 1.0f, parentResized);
    EXPECT_EQ(WindowSize(editor).cx, 1200);
    EXPECT_EQ(WindowSize(editor).cy, 800);
    EXPECT_EQ(WindowSize(parent).cx, parentResized ? 1200 : 1300);
    EXPECT_EQ(WindowSize(parent).cy, parentResized ? 800 : 840);
    EXPECT_EQ(WindowSize(grandparent).cx, parentResized ? 1250 : 1350);
    EXPECT_EQ(WindowSize(grandparent).cy, parentResized ? 850 : 890);

    // Already at its size: nothing else moves.
    SetWindowPos(parent, nullptr, 0, 0, 777, 555, SWP_NOMOVE | SWP_NOZORDER);
    g->PlatformResize(false);
    EXPECT_EQ(WindowSize(parent).cx, 777);
    EXPECT_EQ(WindowSize(parent).cy, 555);
    host.Close();
  }
}

// Sizes whose pixels have a fraction: the window takes the whole pixels the
// host is asked for, growing and shrinking alike.
TEST(EditorWindowSize, TheWindowTakesTheWholePixelsTheHostIsAskedFor)
{
  TestHost host;
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  g->ApplyScreenScale(1.25f);
  for (const int width : {1280, 1233, 1301, 1233}) {
    SCOPED_TRACE(width);
    host.delegate.log.clear();
    g->ResizeEditor(width, 761, 1.0f, true);
    const int pixels = static_cast<int>(static_cast<float>(width) * 1.25f);
    EXPECT_EQ(WindowSize(editor).cx, pixels);
    EXPECT_EQ(WindowSize(editor).cy, 951);  // 951.25
    ASSERT_FALSE(host.delegate.log.empty());
    EXPECT_EQ(host.delegate.log.back(), "resize " + std::to_string(pixels) + "x951 host");
  }
  host.Close();
}

}  // namespace
}  // namespace ikit::igfx::testing
