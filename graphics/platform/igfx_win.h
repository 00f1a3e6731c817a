#pragma once
// The editor as a Windows child window: its window class, the OpenGL context
// and the pair of calls that makes it current and gives the caller's context
// back, the redraw clock (vertical-blank thread or window timer), painting,
// resizing with the host's windows, input messages and the window layer's
// fonts. UI thread (the window's thread); the vertical-blank thread only posts
// ticks to the window.
//
// Sections below are kept by the files that define them; platform services
// (clipboard, dialogs, cursor, drag-out) and native menus and text entry add
// their own sections.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/platform/vblank_clock.h"

namespace ikit::igfx {

class WinFont;

// Redraw timer id, when the clock is a window timer.
constexpr UINT_PTR kRedrawTimerId = 2;

enum ETextEntryState : int32_t {
  kTextEntryIdle = 0,
  kTextEntryEditing = 1,    // the EDIT window has the focus
  kTextEntryRepainted = 2,
  kTextEntryCancel = 3,
  kTextEntryCommit = 4,
};

class IGfxWin : public IGfxVector {
public:
  // ---- Construction and window (igfx_win.cpp) ------------------------------------

  IGfxWin(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale);
  ~IGfxWin() override;

  // Opens the editor as a child of parent; null (and nothing left behind, the
  // caller's GL context current again) when the window or OpenGL cannot be set up.
  void* OpenPlatformWindow(void* parent) override;
  void CloseEditorPlatformWindow() override;
  void* GetPlatformWindow() override { return editorWindow_; }
  const char* GetPlatformName() const override { return "win32"; }
  void SetPlatformModuleHandle(void* module) override { module_ = static_cast<HINSTANCE>(module); }
  bool TouchInputAvailable() const override;
  float GetPlatformWindowScale() const override { return GetScreenScale(); }
  // The content scale the host gave the delegate, or 0 when it gave none.
  float HostScreenScale() const { return GetDelegate() ? GetDelegate()->HostScreenScale() : 0.0f; }
  HWND ParentWindow() const { return parentWindow_; }
  // True when the clock is the vertical-blank thread (Windows 8 and later).
  bool VBlankMode() const { return vblankMode_; }
  // Windows version test behind the clock choice: at least 6.2 with any service pack.
  static bool IsWindows8OrLater(DWORD major, DWORD minor, WORD servicePackMajor);
  // Timer interval of a frame rate: floor(1000 / fps) ms, 15 ms when that is below 20.
  static UINT RedrawTimerInterval(int fps);

  // ---- OpenGL context (igfx_win_gl.cpp) ------------------------------------------
  // Pairs nest: the outermost saves the caller's context and gives it back,
  // also when making the window's current failed. Without a window or a GL
  // context a pair does nothing and reports false.

  bool MakeGLContextCurrent() override;
  void RestoreGLContext() override;
  bool GLContextCurrent() const { return glDepth_ > 0 && glCurrent_; }

  // ---- Redraw clock, painting and size (igfx_win_paint.cpp) ----------------------

  // One redraw step of the clock (tick 0 from the timer).
  void OnRedrawTick(uint32_t tick);
  // Resizes the window to the editor's pixel size and, unless they already
  // were, the host's parent and grandparent by the same amounts.
  void PlatformResize(bool parentResized) override;
  // Ticks posted so far by the vertical-blank thread.
  uint32_t VBlankTickCount() const { return vblank_ ? vblank_->TickCount() : 0; }

  // ---- Input (igfx_win_input.cpp) -------------------------------------------------

  void GetMousePosition(float& x, float& y) const override;
  static LRESULT CALLBACK EditorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Sets the tooltip's text; null clears it.
  void SetTooltipText(const char* text);

  // ---- Fonts (igfx_win_fonts.cpp) --------------------------------------------------

  bool LoadApiFont(const char* fontId, const PlatformFont& font) override;
  PlatformFont* LoadFontFromFile(const char* fontId, const char* name) override;
  PlatformFont* LoadFontFromMemory(const char* fontId, const void* data, int size) override;
  void CacheWindowsFont(const char* fontId, const PlatformFont& font) override;
  // An installed family in style 0 regular, 1 bold, 2 italic; null when missing.
  PlatformFont* LoadInstalledFont(const char* fontId, const char* name, int style);

  // ---- Platform services (igfx_win_services.cpp) ----------------------------------
  // Dialogs, message boxes and the drag-out release the mouse capture.
  // Completion functions run at most once; one that throws is stopped there,
  // so the clean-up after it still runs.

  using FileDialogCompletion = std::function<void(const HeapString& fileName, const HeapString& path)>;
  using MessageBoxCompletion = std::function<void(int result)>;
  using ColourCompletion = std::function<void(const IColour& colour)>;

  int SetPlatformCursor(int shape) override;
  void HideMouseCursor(bool hide, bool moveBack) override;
  void MoveMouseCursor(float x, float y) override;
  bool GetClipboardText(HeapString& text);
  bool SetClipboardText(const char* text);
  bool SetClipboardFilePath(const char* path);
  bool StartFileDragOut(const char* path);
  int ShowPlatformMessageBox(const char* text, const char* caption, UINT type, MessageBoxCompletion completion);
  void ChooseFileDialog(HeapString& fileName, HeapString& path, int action, const char* extensions,
                        FileDialogCompletion completion);
  void ChooseDirectoryDialog(HeapString& path, FileDialogCompletion completion);
  bool ChooseColourDialog(IColour& colour, const char* title, ColourCompletion completion);
  bool OpenUrlInBrowser(const char* url, const char* title = nullptr, const char* confirmation = nullptr,
                        const char* errorText = nullptr);
  bool RevealPathInShell(const char* path, bool select);
  void* GetPlatformModuleHandle() const override { return module_; }
  // The top-level window that owns message boxes and the clipboard, once found.
  HWND OwnerWindow() const { return ownerWindow_; }

  // ---- Native popup menus and text entry (native_menu_win.cpp, native_text_entry.cpp)

  // The native menu at the anchor's bottom-left; the result is always there at once.
  IPopupMenu* ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool& asynchronous) override;
  // An EDIT over bounds, ignored while one is open. Enter, Escape and focus
  // loss only set the state; the redraw tick finishes the entry.
  void ShowPlatformTextEntry(int paramIndex, const ITextStyle& style, const IRect& bounds, int maxLength,
                             const char* text) override;
  void CancelPlatformTextEntry() override;
  // Delivers a committed entry's text or drops a cancelled one, and closes it;
  // the redraw tick calls it while an entry is open and its state is not idle.
  void FinishPlatformTextEntry();
  static LRESULT CALLBACK TextEntryEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
  // Destroys the platform text-entry window and its font, if any.
  void DestroyTextEntryWindow();

  // The window procedure's handlers (igfx_win_input.cpp, igfx_win_paint.cpp).
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(HWND window);
  void PrintClient(HDC dc);
  MouseEvent MouseInfoFromMessage(LPARAM lParam, WPARAM wParam);
  LRESULT HandleMouseMove(WPARAM wParam, LPARAM lParam);
  LRESULT HandleButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT HandleWheel(WPARAM wParam, LPARAM lParam);
  LRESULT HandleKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleDropFiles(HDROP drop);
  LRESULT HandleTouch(HWND window, WPARAM wParam, LPARAM lParam);
  void ClearTooltip();
  void StartClock(HWND window);
  void StopClock();
  // Undoes a half-made window: GL context, window, window count.
  void AbandonOpening();
  // Clock, GL objects and context, tooltip and text entry; the window is left
  // to its destroyer (our closing, or a host that destroyed our parent before
  // removing the view).
  void ReleaseWindowResources();
  void UncountWindow();
  bool SetUpGL();
  void CreateTooltip();

  HGLRC glContext_ = nullptr;
  HGLRC savedGLContext_ = nullptr;
  HDC savedDC_ = nullptr;
  HINSTANCE module_ = nullptr;
  HWND editorWindow_ = nullptr;
  HWND textEntryWindow_ = nullptr;
  HWND tooltipWindow_ = nullptr;
  HWND parentWindow_ = nullptr;
  HWND ownerWindow_ = nullptr;
  WNDPROC savedTextEntryProc_ = nullptr;
  HFONT textEntryFont_ = nullptr;
  DWORD ownerProcessId_ = 0;
  std::unique_ptr<VBlankThread> vblank_;  // null: the timer is the clock (or no clock)
  RedrawTickFilter tickFilter_;
  bool vblankMode_ = false;
  IParam* textEntryParam_ = nullptr;
  ITextStyle textEntryStyle_;
  IRect textEntryRect_;
  ETextEntryState textEntryState_ = kTextEntryIdle;
  bool tooltipVisible_ = false;
  float hiddenCursorX_ = 0.0f;
  float hiddenCursorY_ = 0.0f;
  int32_t tooltipControlIndex_ = -1;
  HeapString ownerClassName_;
  std::unordered_map<uint64_t, MouseEvent> touchMap_;
  int glDepth_ = 0;  // nesting of make-current / restore pairs
  bool glCurrent_ = false;  // the outermost pair made the context current
  bool timerRunning_ = false;
  bool windowCounted_ = false;  // in the window count, possibly after the host destroyed the window
};

// The DPI of the window over 96; 1.0 when the DPI is 96 or 0, or the system
// cannot tell it per window.
float GetWindowDpiScale(HWND window);

// Appends the pixel rect, in editor units at total scale, to the list.
void AddPixelRectToRectList(float totalScale, RectList& rects, const RECT& pixels);

}  // namespace ikit::igfx
