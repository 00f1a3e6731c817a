#pragma once
// A test "host": a top-level window with an OpenGL context of its own, an
// editor delegate whose graphics object is a window layer that records its
// input events, and a control that fills its bounds with one colour. Test
// (UI) thread.

#include <windows.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "graphics/platform/igfx_win.h"
#include "graphics/tests/recording_delegate.h"
#include "graphics/tests/test_frame_png.h"

namespace ikit::igfx::testing {

// The window layer with its input events logged as text ("down 10,20 L").
class TestWin : public IGfxWin {
public:
  using IGfxWin::IGfxWin;

  std::vector<std::string> events;
  bool keysHandled = true;
  bool mouseDownThrows = false;  // a control failing inside the window procedure

  void OnMouseDown(const std::vector<MouseEvent>& list) override
  {
    if (mouseDownThrows) throw std::runtime_error("control failed");
    Log("down", list);
  }
  void OnMouseUp(const std::vector<MouseEvent>& list) override { Log("up", list); }
  void OnMouseDrag(const std::vector<MouseEvent>& list) override { Log("drag", list); }
  bool OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta) override;
  void OnDrop(const char* path, float x, float y) override;
  void OnDropMultiple(const std::vector<const char*>& paths, float x, float y) override;
  bool OnKeyDown(float x, float y, const KeyPress& key) override;

  // Text-entry fields for the state tests.
  void SetTextEntry(HWND window, ETextEntryState state)
  {
    textEntryWindow_ = window;
    textEntryState_ = state;
  }
  HWND TextEntryWindow() const { return textEntryWindow_; }
  HGLRC GLContext() const { return glContext_; }
  ETextEntryState TextEntryState() const { return textEntryState_; }
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam)
  {
    return SendMessageW(static_cast<HWND>(GetPlatformWindow()), message, wParam, lParam);
  }

private:
  void Log(const char* what, const std::vector<MouseEvent>& list);
};

// Fills its bounds with one colour; counts its draws.
class ColourControl : public IWidget {
public:
  ColourControl(const IRect& bounds, const IColour& colour) : IWidget(bounds), colour_(colour) {}
  void Draw(IGfx& g) override;
  void SetColour(const IColour& colour) { colour_ = colour; }
  int draws = 0;
  std::function<void(IGfx&)> duringDraw;  // extra work inside the paint

private:
  IColour colour_;
};

class TestHost {
public:
  // A visible top-level window of the client size, and a GL context of the
  // host's own (made current by MakeHostContextCurrent) on a hidden window of
  // its own: wine stalls resizing a GL child inside a parent that has a GL
  // pixel format too.
  TestHost(int width = 1300, int height = 900, bool hostContext = true);
  ~TestHost();

  HWND Window() const { return window_; }
  HGLRC HostContext() const { return context_; }
  HDC HostDC() const { return dc_; }
  void MakeHostContextCurrent() const { wglMakeCurrent(dc_, context_); }

  RecordingDelegate delegate;
  // Controls the layout adds (taken by the graphics object).
  std::function<void(IGfx&)> layout;
  TestWin* Open(HWND parent = nullptr);
  TestWin* Graphics() const { return static_cast<TestWin*>(delegate.GetGraphics()); }
  void Close() { delegate.CloseEditorWindow(); }

  int keyDownsSeen = 0;  // WM_KEYDOWN that reached the host window
  // Called with the new client size whenever the host window is resized, as
  // hosts that size their editor view from WM_SIZE do.
  std::function<void(int width, int height)> onClientSized;

private:
  static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
  HWND glWindow_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC context_ = nullptr;
};

// Handles every queued message.
void PumpMessages();
// Pumps until the condition holds or about two seconds have passed; the result of the condition.
bool PumpUntil(const std::function<bool()>& condition);

// The editor's client area drawn through WM_PRINTCLIENT into a 32-bit DIB,
// top row first, as 0xAARRGGBB.
std::vector<uint32_t> PrintEditor(HWND editor, int& width, int& height);
// The printed colour (0xRRGGBB) at a client pixel; 0 outside the client area.
uint32_t PrintedPixel(HWND editor, int x, int y);
// Prints the editor and saves it as the running test's next frame (the
// program links the test-frame writer).
inline void SaveEditorFrame(HWND editor)
{
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = PrintEditor(editor, width, height);
  SavePrintedFrame(pixels, width, height);
}

SIZE ClientSize(HWND window);

}  // namespace ikit::igfx::testing
