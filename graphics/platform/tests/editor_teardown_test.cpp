// The editor window when its GL context cannot be made current, and when the
// host destroys the editor's parent before closing it: no GL call runs
// without a context, and the editor opens and draws again afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <optional>
#include <thread>

#include "graphics/platform/tests/editor_test_host.h"
#include "graphics/vector/gl_functions.h"

namespace ikit::igfx::testing {
namespace {

const IColour kRed(255, 255, 0, 0);
const IColour kGreen(255, 0, 255, 0);

// GL calls made while the editor's context is not the current one (none, or
// still the host's after a failed switch), and deletions, passed on to the
// real entry points while a check lives.
GLFunctions gRealGL;
HGLRC gEditorContext = nullptr;
int gStrayCalls = 0;
int gDeletes = 0;

#define IKIT_GL_CHECKED(ret, name, params, args)                  \
  ret APIENTRY Checked##name params                               \
  {                                                               \
    if (wglGetCurrentContext() != gEditorContext) ++gStrayCalls;  \
    if (std::strncmp(#name, "Delete", 6) == 0) ++gDeletes;        \
    return gRealGL.name args;                                     \
  }
IKIT_GL_FUNCTIONS(IKIT_GL_CHECKED)
#undef IKIT_GL_CHECKED

class CheckGLCalls {
public:
  explicit CheckGLCalls(HGLRC editorContext)
  {
    gRealGL = gGL;
    gEditorContext = editorContext;
    gStrayCalls = 0;
    gDeletes = 0;
#define IKIT_GL_WRAP(ret, name, params, args) gGL.name = Checked##name;
    IKIT_GL_FUNCTIONS(IKIT_GL_WRAP)
#undef IKIT_GL_WRAP
  }
  ~CheckGLCalls() { gGL = gRealGL; }
};

// Keeps a GL context current on a thread of its own while it lives, so that
// making it current on the UI thread fails.
class ContextHeldElsewhere {
public:
  ContextHeldElsewhere(HDC dc, HGLRC context)
  {
    std::future<bool> held = held_.get_future();
    thread_ = std::thread([this, dc, context] {
      held_.set_value(wglMakeCurrent(dc, context) != FALSE);
      release_.get_future().wait();
      wglMakeCurrent(nullptr, nullptr);
    });
    heldOk_ = held.get();
  }
  ~ContextHeldElsewhere()
  {
    release_.set_value();
    thread_.join();
  }
  bool Held() const { return heldOk_; }

private:
  std::promise<bool> held_;
  std::promise<void> release_;
  std::thread thread_;
  bool heldOk_ = false;
};

// Handles messages until the vertical-blank clock has ticked n more times.
bool PumpTicks(TestWin& g, uint32_t n)
{
  const uint32_t end = g.VBlankTickCount() + n;
  return PumpUntil([&] { return g.VBlankTickCount() >= end; });
}

TEST(EditorWindowContext, AFrameWithoutItsContextIsDrawnOnALaterTick)
{
  TestHost host;
  ColourControl* control = nullptr;
  host.layout = [&](IGfx& g) {
    control = static_cast<ColourControl*>(g.AddControl(new ColourControl(IRect(20, 20, 120, 70), kRed)));
  };
  host.MakeHostContextCurrent();
  TestWin* g = host.Open();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->VBlankMode()) << "the test session reports Windows 10";
  auto editor = static_cast<HWND>(g->GetPlatformWindow());
  ASSERT_TRUE(PumpUntil([&] { return PrintedPixel(editor, 25, 25) == 0xFF0000; }));
  {
    ContextHeldElsewhere elsewhere(GetDC(editor), g->GLContext());
    ASSERT_TRUE(elsewhere.Held());
    const int draws = control->draws;
    control->SetColour(kGreen);
    control->MarkDirty(false);
    CheckGLCalls check(g->GLContext());
    EXPECT_TRUE(PumpTicks(*g, 5));
    EXPECT_EQ(control->draws, draws) << "drawn with no context current";
    EXPECT_EQ(gStrayCalls, 0);
    EXPECT_EQ(wglGetCurrentContext(), host.HostContext()) << "the host's context comes back after a failure too";
  }
  EXPECT_TRUE(PumpUntil([&] { return PrintedPixel(editor, 25, 25) == 0x00FF00; })) << "the skipped frame never came";
  SaveEditorFrame(editor);
  EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
}

TEST(EditorWindowLifecycle, AHostMayDestroyTheParentBeforeClosing)
{
  for (const bool heldElsewhere : {false, true}) {
    SCOPED_TRACE(heldElsewhere ? "context held by another thread" : "context free");
    TestHost host;
    host.layout = [](IGfx& g) {
      g.EnableTooltips(true);
      g.AddControl(new ColourControl(IRect(20, 20, 120, 70), kRed));
    };
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1100, 760, host.Window(), nullptr,
                                  nullptr, nullptr);
    host.MakeHostContextCurrent();
    TestWin* g = host.Open(parent);
    ASSERT_NE(g, nullptr);
    auto editor = static_cast<HWND>(g->GetPlatformWindow());
    ASSERT_TRUE(PumpUntil([&] { return PrintedPixel(editor, 25, 25) == 0xFF0000; }));
    const HGLRC context = g->GLContext();
    std::optional<ContextHeldElsewhere> elsewhere;
    if (heldElsewhere) {
      elsewhere.emplace(GetDC(editor), context);
      ASSERT_TRUE(elsewhere->Held());
    }
    {
      CheckGLCalls check(context);
      DestroyWindow(parent);
      EXPECT_FALSE(IsWindow(editor));
      EXPECT_FALSE(g->PlatformWindowIsOpen());
      EXPECT_EQ(g->VBlankTickCount(), 0u) << "the clock stops with the window";
      // Released with the context current; a context that cannot be made
      // current takes its objects along.
      EXPECT_EQ(gDeletes > 0, !heldElsewhere);
      host.Close();
      PumpMessages();
      EXPECT_EQ(gStrayCalls, 0);
    }
    EXPECT_EQ(wglGetCurrentContext(), host.HostContext());
    WNDCLASSW info;
    EXPECT_FALSE(GetClassInfoW(GetModuleHandleW(nullptr), L"IKitWndClass", &info)) << "the class went with the window";
    if (heldElsewhere) {
      elsewhere.reset();
      wglDeleteContext(context);  // refused to our window while it was busy
    }

    TestWin* again = host.Open();
    ASSERT_NE(again, nullptr);
    auto reopened = static_cast<HWND>(again->GetPlatformWindow());
    EXPECT_TRUE(PumpUntil([&] { return PrintedPixel(reopened, 25, 25) == 0xFF0000; }));
    SaveEditorFrame(reopened);
    host.Close();
  }
}

}  // namespace
}  // namespace ikit::igfx::testing
