// The editor window's life: construction, the window class, opening as a child
// of the host's window with its OpenGL context, and closing.
#include "graphics/platform/igfx_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "graphics/platform/gl_loader.h"
#include "graphics/platform/platform_font_caches.h"

namespace ikit::igfx {

namespace {
constexpr wchar_t kWindowClassName[] = L"IKitWndClass";
constexpr wchar_t kWindowTitle[] = L"IKit";
constexpr int kMaxTipWidth = 250;

// Open editor windows in the process: the first registers the class, the last
// unregisters it. UI thread only.
int gWindowCount = 0;

void AddWindowToCount(HINSTANCE module)
{
  if (gWindowCount++ > 0) return;
  WNDCLASSW windowClass = {};
  windowClass.style = CS_DBLCLKS | CS_OWNDC;
  windowClass.lpfnWndProc = IGfxWin::EditorWndProc;
  windowClass.hInstance = module;
  windowClass.lpszClassName = kWindowClassName;
  RegisterClassW(&windowClass);
}

void RemoveWindowFromCount(HINSTANCE module)
{
  if (--gWindowCount == 0) UnregisterClassW(kWindowClassName, module);
}

bool IsPlainChild(HWND window)
{
  return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) && !(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_MDICHILD);
}
}  // namespace

bool IGfxWin::IsWindows8OrLater(DWORD major, DWORD minor, WORD servicePackMajor)
{
  // One version compared as a whole: 10.0 is later than 6.2 though its minor is 0.
  const auto version = [](uint64_t a, uint64_t b, uint64_t c) { return a << 32 | b << 16 | c; };
  return version(major, minor, servicePackMajor) >= version(6, 2, 0);
}

UINT IGfxWin::RedrawTimerInterval(int fps)
{
  const int interval = fps > 0 ? static_cast<int>(floorf(1000.0f / static_cast<float>(fps))) : 0;
  return static_cast<UINT>(interval < 20 ? 15 : interval);
}

IGfxWin::IGfxWin(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale)
  : IGfxVector(delegate, width, height, fps, drawScale)
{
  CountPlatformFontUser();
  OSVERSIONINFOEXW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  // VerifyVersionInfo compares field by field; the real version is read instead.
  using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  auto getVersion = ntdll ? reinterpret_cast<RtlGetVersionFn>(
                                reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                          : nullptr;
  vblankMode_ = getVersion && getVersion(&version) == 0 &&
                IsWindows8OrLater(version.dwMajorVersion, version.dwMinorVersion, version.wServicePackMajor);
}

IGfxWin::~IGfxWin()
{
  ScopedLock installed(InstalledFontCache().lock);
  ScopedLock windows(WindowsFontCache().lock);
  UncountPlatformFontUser();
  DestroyTextEntryWindow();
  CloseEditorPlatformWindow();
}

bool IGfxWin::TouchInputAvailable() const { return (GetSystemMetrics(SM_DIGITIZER) & NID_READY) != 0; }

void IGfxWin::DestroyTextEntryWindow()
{
  if (!textEntryWindow_) return;
  if (savedTextEntryProc_)
    SetWindowLongPtrW(textEntryWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(savedTextEntryProc_));
  DestroyWindow(textEntryWindow_);
  textEntryWindow_ = nullptr;
  savedTextEntryProc_ = nullptr;
  if (textEntryFont_) DeleteObject(textEntryFont_);
  textEntryFont_ = nullptr;
}

void* IGfxWin::OpenPlatformWindow(void* parent)
{
  parentWindow_ = static_cast<HWND>(parent);
  // The host's content scale is taken whole. From the window's own DPI,
  // opening takes the whole part; a fractional rest follows on the first tick.
  const float hostScale = HostScreenScale();
  const float scale =
      hostScale > 0.0f ? hostScale : static_cast<float>(std::max(1, static_cast<int>(GetWindowDpiScale(parentWindow_))));
  int x = 0, y = 0;
  int width = EditorWindowPixels(Width(), DrawScale(), scale);
  int height = EditorWindowPixels(Height(), DrawScale(), scale);
  if (editorWindow_) {
    // Reopening keeps the old window's size and its place in the parent's
    // client area (where a child's position counts from, frame or not).
    RECT editorRect = {};
    GetWindowRect(editorWindow_, &editorRect);
    POINT origin = {editorRect.left, editorRect.top};
    ScreenToClient(parentWindow_, &origin);
    x = origin.x;
    y = origin.y;
    width = editorRect.right - editorRect.left;
    height = editorRect.bottom - editorRect.top;
  }
  // Also settles a window the host destroyed, which counts until now.
  CloseEditorPlatformWindow();

  // The caller's context is given back on every road, failures included.
  savedDC_ = wglGetCurrentDC();
  savedGLContext_ = wglGetCurrentContext();

  AddWindowToCount(module_);
  windowCounted_ = true;
  HWND window = CreateWindowExW(0, kWindowClassName, kWindowTitle, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                x, y, width, height, parentWindow_, nullptr, module_, this);
  if (!window) {
    editorWindow_ = nullptr;
    StopClock();
    UncountWindow();
    wglMakeCurrent(savedDC_, savedGLContext_);
    return nullptr;
  }
  editorWindow_ = window;
  HDC dc = GetDC(window);
  windowDC_ = dc;
  ReleaseDC(window, dc);

  if (!SetUpGL()) {
    AbandonOpening();
    return nullptr;
  }
  glDepth_ = 1;  // opening holds the context as one make-current pair
  glCurrent_ = true;
  OnViewInitialized(nullptr);
  if (!Context()) {
    AbandonOpening();
    return nullptr;
  }
  ApplyScreenScale(scale);
  if (IGfxEditorBridge* bridge = GetDelegate()) bridge->LayoutEditor(this);
  if (multiTouch_ && TouchInputAvailable()) RegisterTouchWindow(window, 0);
  MarkAllControlsDirty();
  if (TooltipsEnabled()) CreateTooltip();
  RestoreGLContext();
  if (IGfxEditorBridge* bridge = GetDelegate()) bridge->OnEditorOpened();
  return editorWindow_;
}

bool IGfxWin::SetUpGL()
{
  HDC dc = static_cast<HDC>(windowDC_);
  glContext_ = CreateGLContext(dc);
  if (!glContext_ || !wglMakeCurrent(dc, glContext_)) return false;
  if (!LoadGLFunctions(gGL)) return false;
  gGL.GetError();  // a pending error belongs to no call of ours
  return true;
}

void IGfxWin::CreateTooltip()
{
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TAB_CLASSES};
  if (InitCommonControlsEx(&controls)) {
    tooltipWindow_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, editorWindow_,
                                     nullptr, module_, nullptr);
  }
  if (!tooltipWindow_) {
    EnableTooltips(false);
    return;
  }
  SetWindowPos(tooltipWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;  // 64: understood by every common-controls version
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = editorWindow_;
  tool.uId = reinterpret_cast<UINT_PTR>(editorWindow_);
  SendMessageW(tooltipWindow_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltipWindow_, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
}

void IGfxWin::AbandonOpening()
{
  StopClock();
  wglMakeCurrent(savedDC_, savedGLContext_);
  if (glContext_) wglDeleteContext(glContext_);
  glContext_ = nullptr;
  glDepth_ = 0;
  glCurrent_ = false;
  HWND window = editorWindow_;
  editorWindow_ = nullptr;  // its WM_DESTROY is ours, not the host's
  DestroyWindow(window);
  windowDC_ = nullptr;
  UncountWindow();
}

void IGfxWin::CloseEditorPlatformWindow()
{
  if (HWND window = editorWindow_) {
    ReleaseWindowResources();
    DestroyWindow(window);
  }
  UncountWindow();
}

void IGfxWin::ReleaseWindowResources()
{
  StopClock();
  // The GL objects go with the context; when it cannot be made current only
  // their memory is freed.
  if (MakeGLContextCurrent()) {
    OnViewDestroyed();
  } else {
    MutedGLFunctions muted(gGL);
    OnViewDestroyed();
  }
  RestoreGLContext();
  // Deleting a context that is not current leaves the caller's (the host's) alone.
  if (glContext_) wglDeleteContext(glContext_);
  glContext_ = nullptr;
  windowDC_ = nullptr;
  if (tooltipWindow_) {
    DestroyWindow(tooltipWindow_);
    tooltipWindow_ = nullptr;
    tooltipVisible_ = false;
    tooltipControlIndex_ = -1;
  }
  // The text entry is the editor's child and goes with it.
  DestroyTextEntryWindow();
  textEntryState_ = kTextEntryIdle;
  touchMap_.clear();
  editorWindow_ = nullptr;  // the window's later messages find no editor
}

void IGfxWin::UncountWindow()
{
  if (!windowCounted_) return;
  windowCounted_ = false;
  RemoveWindowFromCount(module_);
}

void IGfxWin::StartClock(HWND window)
{
  // A new clock counts from 0: the last one's skip-until would hold its ticks back.
  tickFilter_ = RedrawTickFilter();
  if (vblankMode_) vblank_ = VBlankThread::Start(window);
  if (vblank_) SetTimer(window, kLostTickTimerId, kLostTickCheckMs, nullptr);
  // Without a thread (before Windows 8, or when it cannot start) the timer runs.
  if (!vblank_) timerRunning_ = SetTimer(window, kRedrawTimerId, RedrawTimerInterval(FPS()), nullptr) != 0;
}

void IGfxWin::StopClock()
{
  if (vblank_ && editorWindow_) KillTimer(editorWindow_, kLostTickTimerId);
  vblank_.reset();
  if (timerRunning_ && editorWindow_) KillTimer(editorWindow_, kRedrawTimerId);
  timerRunning_ = false;
}

void IGfxWin::PlatformResize(bool parentResized)
{
  if (!editorWindow_) return;
  RECT rect = {};
  GetWindowRect(editorWindow_, &rect);
  const int cw = rect.right - rect.left, ch = rect.bottom - rect.top;
  // The whole pixel size first, as the host is asked for it: truncating the
  // difference instead would leave a shrinking window a pixel too large.
  const int dW = EditorWindowPixels(Width(), DrawScale(), GetScreenScale()) - cw;
  const int dH = EditorWindowPixels(Height(), DrawScale(), GetScreenScale()) - ch;
  HWND parent = IsPlainChild(editorWindow_) ? GetParent(editorWindow_) : nullptr;
  HWND grandparent = parent && IsPlainChild(parent) ? GetParent(parent) : nullptr;
  if (dW == 0 && dH == 0) return;
  constexpr UINT kFlags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SetWindowPos(editorWindow_, nullptr, 0, 0, cw + dW, ch + dH, kFlags);
  for (HWND host : {parent, grandparent}) {
    if (!host || parentResized) continue;
    GetWindowRect(host, &rect);
    SetWindowPos(host, nullptr, 0, 0, rect.right - rect.left + dW, rect.bottom - rect.top + dH, kFlags);
  }
}

}  // namespace ikit::igfx
