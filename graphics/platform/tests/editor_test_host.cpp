/*
 * Builds the test host: a visible top-level window and a hidden popup that carries the host's own
 * GL context, both of one registered class, with a delegate whose factory makes a TestWin and
 * whose layout hook runs the test's layout function. TestWin turns input callbacks into text lines
 * in events, and ColourControl counts its draws. The free functions drain the message queue, poll
 * a condition, and read the editor's client area back through WM_PRINTCLIENT into a 32-bit DIB.
 * All of it runs on the test thread.
 */
#include "graphics/platform/tests/editor_test_host.h"

#include <cstdio>

#include "graphics/platform/gl_loader.h"

namespace ikit::igfx::testing {

namespace {
constexpr wchar_t kHostClass[] = L"QuillornTestHost";

std::string Number(float v)
{
  char text[32];
  // %g drops trailing zeros, so 10.0f logs as "10" and 0.5f as "0.5".
  std::snprintf(text, sizeof(text), "%g", static_cast<double>(v));
  return text;
}

std::string Point(float x, float y) { return Number(x) + "," + Number(y); }

std::string Buttons(const MouseModifiers& m)
{
  std::string s;
  if (m.left) s += " L";
  if (m.right) s += " R";
  if (m.shift) s += " S";
  if (m.control) s += " C";
  return s;
}
}  // namespace

void TestWin::Log(const char* what, const std::vector<MouseEvent>& list)
{
  for (const MouseEvent& e : list) {
    std::string line = std::string(what) + " " + Point(e.x, e.y);
    // Deltas are added only when nonzero, e.g. "drag 10,20 d3,0 L".
    if (e.dX != 0.0f || e.dY != 0.0f) line += " d" + Point(e.dX, e.dY);
    // A touchId of 0 adds no touch fields.
    if (e.modifiers.touchId) line += " id" + std::to_string(e.modifiers.touchId) + " r" + Number(e.modifiers.touchRadius);
    events.push_back(line + Buttons(e.modifiers));
  }
}

bool TestWin::OnMouseWheel(float x, float y, const MouseModifiers&, float delta)
{
  events.push_back("wheel " + Point(x, y) + " " + Number(delta));
  return true;
}

void TestWin::OnDrop(const char* path, float x, float y) { events.push_back("drop " + Point(x, y) + " " + path); }

void TestWin::OnDropMultiple(const std::vector<const char*>& paths, float x, float y)
{
  std::string line = "drops " + Point(x, y);
  for (const char* path : paths) line += std::string(" ") + path;
  events.push_back(line);
}

bool TestWin::OnKeyDown(float, float, const KeyPress& key)
{
  events.push_back("key " + std::to_string(key.key) + " '" + key.text + "'" + (key.shift ? " S" : ""));
  // Tests clear keysHandled to report a key as unhandled.
  return keysHandled;
}

void ColourControl::Draw(IGfx& g)
{
  ++draws;
  // The hook runs before the fill, while the paint is still in progress.
  if (duringDraw) duringDraw(g);
  g.FillRect(colour_, GetRect());
}

TestHost::TestHost(int width, int height, bool hostContext)
{
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = HostProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kHostClass;
  // CS_OWNDC gives each window a private DC, so dc_ stays valid until the destructor releases it.
  windowClass.style = CS_OWNDC;
  RegisterClassW(&windowClass);
  RECT rect = {0, 0, width, height};
  // Grows the rectangle by the frame so the client area, not the whole window, is width by height.
  AdjustWindowRect(&rect, WS_OVERLAPPEDWINDOW, FALSE);
  window_ = CreateWindowExW(0, kHostClass, L"Test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                            rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
  // Set only after creation, so messages sent during CreateWindowExW find no host; HostProc checks
  // for null.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Same class but no user data, so HostProc handles this window with the defaults alone.
  glWindow_ = CreateWindowExW(0, kHostClass, L"Host GL", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  dc_ = GetDC(glWindow_);
  // With hostContext false, context_ stays null and MakeHostContextCurrent makes no context
  // current.
  if (hostContext) context_ = CreateGLContext(dc_);
  delegate.SetGraphicsFactory([this]() -> IGfxSurface* {
    // 1100 by 760 is the client size the paint test expects to print.
    auto* g = new TestWin(&delegate, 1100, 760, 30, 1.0f);
    g->SetPlatformModuleHandle(GetModuleHandleW(nullptr));
    return g;
  });
  delegate.SetLayoutFunction([this](IGfxSurface* surface) {
    if (layout) layout(*static_cast<IGfx*>(static_cast<TestWin*>(surface)));
  });
  PumpMessages();
}

TestHost::~TestHost()
{
  // Closes the editor before the host's windows and context go away.
  Close();
  // Only unbinds the host's own context; any other current context is left alone.
  if (wglGetCurrentContext() == context_) wglMakeCurrent(nullptr, nullptr);
  if (context_) wglDeleteContext(context_);
  ReleaseDC(glWindow_, dc_);
  DestroyWindow(glWindow_);
  DestroyWindow(window_);
  UnregisterClassW(kHostClass, GetModuleHandleW(nullptr));
  PumpMessages();
}

TestWin* TestHost::Open(HWND parent)
{
  // A null parent opens the editor inside the host's top-level window.
  delegate.OpenEditorWindow(parent ? parent : window_);
  PumpMessages();
  return Graphics();
}

LRESULT CALLBACK TestHost::HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* host = reinterpret_cast<TestHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (host && message == WM_KEYDOWN) {
    ++host->keyDownsSeen;
    // Like hosts that hand keys back to the focused window.
    if (HWND focus = GetFocus(); focus && focus != window) SendMessageW(focus, message, wParam, lParam);
    return 0;
  }
  // Minimising reports a 0 by 0 client, which is not passed on.
  if (host && message == WM_SIZE && wParam != SIZE_MINIMIZED && host->onClientSized)
    host->onClientSized(LOWORD(lParam), HIWORD(lParam));
  return DefWindowProcW(window, message, wParam, lParam);
}

void PumpMessages()
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

bool PumpUntil(const std::function<bool()>& condition)
{
  // At most 200 rounds of 10 ms, about two seconds; the condition is checked once more after the
  // last pump.
  for (int i = 0; i < 200 && !condition(); ++i) {
    PumpMessages();
    Sleep(10);
  }
  return condition();
}

std::vector<uint32_t> PrintEditor(HWND editor, int& width, int& height)
{
  RECT client = {};
  GetClientRect(editor, &client);
  width = client.right;
  height = client.bottom;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down, so row 0 is the top row.
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, dib);
  SendMessageW(editor, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  // Copied out before the DIB is deleted below.
  std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + width * height);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return pixels;
}

uint32_t PrintedPixel(HWND editor, int x, int y)
{
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = PrintEditor(editor, width, height);
  // Masks off alpha, e.g. 0xFFFF0000 gives 0xFF0000.
  return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF : 0;
}

SIZE ClientSize(HWND window)
{
  RECT r = {};
  GetClientRect(window, &r);
  return {r.right, r.bottom};
}

}  // namespace ikit::igfx::testing
