// The editor window's procedure: creation, the clock's messages, painting and
// every input message turned into the graphics object's events.
#include "graphics/platform/igfx_win.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "framework/utf8.h"
#include "graphics/platform/input_translation.h"

namespace ikit::igfx {

namespace {
// Mouse messages Windows made up from pen or touch input carry this signature.
bool PromotedFromPenOrTouch() { return (GetMessageExtraInfo() & 0xFFFFFF00) == 0xFF515700; }

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsMouseMessage(UINT message)
{
  return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_MOUSEHOVER ||
         message == WM_MOUSELEAVE;
}

// What the editor still answers while its text entry has the focus: the
// release of the press that opened the entry (its capture would take the
// entry's own clicks, and its gesture would stay open), the entry's colours,
// and closing.
bool HandledWhileEditing(UINT message)
{
  switch (message) {
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
  case WM_CTLCOLOREDIT:
  case WM_CLOSE:
    return true;
  default:
    return false;
  }
}

// A host that hands keys back to its focus would send them to us again.
bool gForwardingKey = false;
}  // namespace

LRESULT CALLBACK IGfxWin::EditorWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* self = static_cast<IGfxWin*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->StartClock(window);
    SetFocus(window);
    DragAcceptFiles(window, TRUE);
    return 0;
  }
  auto* self = reinterpret_cast<IGfxWin*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self || self->editorWindow_ != window) return DefWindowProcW(window, message, wParam, lParam);
  // The clock posts again once its tick is taken off the queue, whoever handles it.
  if (message == kVBlankMessage && self->vblank_) self->vblank_->TickHandled();
  if (message == WM_TIMER && wParam == kLostTickTimerId) {
    if (self->vblank_) self->vblank_->RecoverLostTick();
    return 0;
  }
  // The controls' handlers run in here and nothing they throw may reach
  // Windows: the message is dropped, and a failed paint still validates or
  // Windows would ask for it again and again.
  try {
    // Our own closing forgets the window first, so this one is the host's
    // doing. The window count stays: the class can only go once the window has.
    if (message == WM_DESTROY) {
      self->ReleaseWindowResources();
      return 0;
    }
    return self->HandleMessage(window, message, wParam, lParam);
  } catch (...) {
    if (message == WM_PAINT) ValidateRect(window, nullptr);
    return 0;
  }
}

LRESULT IGfxWin::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (textEntryWindow_ && textEntryState_ == kTextEntryEditing) {
    // The entry has the focus: the editor neither draws nor reacts, but a
    // press in it cancels the entry.
    if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN) {
      textEntryState_ = kTextEntryCancel;
      return 0;
    }
    if (!HandledWhileEditing(message)) return DefWindowProcW(window, message, wParam, lParam);
  }
  if (IsMouseMessage(message)) {
    const bool promoted = PromotedFromPenOrTouch();
    cursorNoMove_ = promoted;
    if (promoted) cursorRestorePosition_ = false;
  }

  switch (message) {
  case WM_TIMER:
    if (wParam == kRedrawTimerId) OnRedrawTick(0);
    return 0;
  case kVBlankMessage:
    OnRedrawTick(static_cast<uint32_t>(wParam));
    return 0;
  case WM_PAINT:
    return OnPaint(window);
  case WM_PRINTCLIENT:
    PrintClient(reinterpret_cast<HDC>(wParam));
    return 0;
  case WM_PRINT:
    if (lParam & PRF_CLIENT) PrintClient(reinterpret_cast<HDC>(wParam));
    return 0;
  case WM_CLOSE:
    CloseEditorPlatformWindow();
    return 0;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case WM_ERASEBKGND:
    return 0;
  case WM_MOUSEMOVE:
    return HandleMouseMove(wParam, lParam);
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    return HandleButtonDown(wParam, lParam);
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP: {
    ReleaseCapture();
    OnMouseUp({MouseInfoFromMessage(lParam, wParam)});
    return 0;
  }
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDBLCLK: {
    if (PromotedFromPenOrTouch()) return 0;
    const MouseEvent e = MouseInfoFromMessage(lParam, wParam);
    if (OnMouseDblClick(e.x, e.y, e.modifiers)) SetCapture(window);
    return 0;
  }
  case WM_MOUSEWHEEL:
    return HandleWheel(wParam, lParam);
  case WM_KEYDOWN:
  case WM_KEYUP:
    return HandleKey(window, message, wParam, lParam);
  case WM_DROPFILES:
    return HandleDropFiles(reinterpret_cast<HDROP>(wParam));
  case WM_TOUCH:
    return HandleTouch(window, wParam, lParam);
  case WM_MOUSEHOVER:
    if (tooltipControlIndex_ >= 0 && tooltipControlIndex_ < NControls()) {
      SetTooltipText(GetControl(tooltipControlIndex_)->GetTooltip());
      tooltipVisible_ = true;
    }
    return 0;
  case WM_MOUSELEAVE:
    ClearTooltip();
    OnMouseOut();
    return 0;
  case WM_SETCURSOR:
    SetPlatformCursor(GetCursorShape());
    return 0;
  case WM_GETDLGCODE:
    return DLGC_WANTALLKEYS;
  case WM_CTLCOLOREDIT: {
    if (!textEntryWindow_) return 0;
    auto dc = reinterpret_cast<HDC>(wParam);
    const IColour& back = textEntryStyle_.entryBackgroundColour;
    const IColour& text = textEntryStyle_.entryTextColour;
    SetBkColor(dc, RGB(back.R, back.G, back.B));
    SetTextColor(dc, RGB(text.R, text.G, text.B));
    SetBkMode(dc, OPAQUE);
    SetDCBrushColor(dc, RGB(back.R, back.G, back.B));
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
  }
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

MouseEvent IGfxWin::MouseInfoFromMessage(LPARAM lParam, WPARAM wParam)
{
  const float t = TotalScale();
  MouseEvent e;
  e.x = static_cast<float>(GET_X_LPARAM(lParam)) / t;
  e.y = static_cast<float>(GET_Y_LPARAM(lParam)) / t;
  lastPointerX_ = e.x;
  lastPointerY_ = e.y;
  e.modifiers.left = (wParam & MK_LBUTTON) != 0;
  e.modifiers.right = (wParam & MK_RBUTTON) != 0;
  e.modifiers.shift = (wParam & MK_SHIFT) != 0;
  e.modifiers.control = (wParam & MK_CONTROL) != 0;
  e.modifiers.alt = KeyDown(VK_MENU);
  return e;
}

void IGfxWin::GetMousePosition(float& x, float& y) const
{
  POINT p = {};
  GetCursorPos(&p);
  ScreenToClient(editorWindow_, &p);
  const float t = TotalScale();
  x = static_cast<float>(p.x) / t;
  y = static_cast<float>(p.y) / t;
}

void IGfxWin::ClearTooltip()
{
  if (!tooltipVisible_) return;
  SetTooltipText(nullptr);
  tooltipVisible_ = false;
}

void IGfxWin::SetTooltipText(const char* text)
{
  if (!tooltipWindow_) return;
  TypedBuffer<wchar_t> wide = Utf8ToWide(text);
  TTTOOLINFOW tool = {};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = editorWindow_;
  tool.uId = reinterpret_cast<UINT_PTR>(editorWindow_);
  tool.lpszText = wide.Get();
  SendMessageW(tooltipWindow_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT IGfxWin::HandleMouseMove(WPARAM wParam, LPARAM lParam)
{
  if (PromotedFromPenOrTouch()) return 0;
  if ((wParam & (MK_LBUTTON | MK_RBUTTON)) == 0) {
    const MouseEvent e = MouseInfoFromMessage(lParam, wParam);
    if (!OnMouseOver(e.x, e.y, e.modifiers)) return 0;
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, editorWindow_, HOVER_DEFAULT};
    if (TooltipsEnabled() && GetMouseOverIndex() != tooltipControlIndex_) {
      if (GetMouseOverIndex() >= 0) track.dwFlags |= TME_HOVER;
      tooltipControlIndex_ = GetMouseOverIndex();
      ClearTooltip();
    }
    TrackMouseEvent(&track);
    return 0;
  }
  if (GetCapture() != editorWindow_) return 0;
  if (GetTextEntryOwner() && !GetTextEntryControl()) return 0;
  const float px = lastPointerX_, py = lastPointerY_;
  MouseEvent e = MouseInfoFromMessage(lParam, wParam);
  e.dX = e.x - px;
  e.dY = e.y - py;
  if (e.dX == 0.0f && e.dY == 0.0f) return 0;
  OnMouseDrag({e});
  if (cursorRestorePosition_) {
    // The hidden cursor stays where it was hidden; each step is measured from there.
    const float x = hiddenCursorX_, y = hiddenCursorY_;
    MoveMouseCursor(x, y);
    hiddenCursorX_ = x;
    hiddenCursorY_ = y;
  }
  return 0;
}

LRESULT IGfxWin::HandleButtonDown(WPARAM wParam, LPARAM lParam)
{
  if (PromotedFromPenOrTouch()) return 0;
  ClearTooltip();
  if (textEntryWindow_) {
    textEntryState_ = kTextEntryCommit;
    return 0;
  }
  SetFocus(editorWindow_);
  SetCapture(editorWindow_);
  OnMouseDown({MouseInfoFromMessage(lParam, wParam)});
  return 0;
}

LRESULT IGfxWin::HandleWheel(WPARAM wParam, LPARAM lParam)
{
  if (textEntryWindow_) {
    textEntryState_ = kTextEntryCancel;
    return 0;
  }
  // The wheel's point is on the screen; the editor, and the next drag step, want it in the window.
  POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(editorWindow_, &p);
  const MouseEvent e = MouseInfoFromMessage(MAKELPARAM(p.x, p.y), GET_KEYSTATE_WPARAM(wParam));
  const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
  OnMouseWheel(e.x, e.y, e.modifiers, static_cast<float>(notches));
  return 0;
}

LRESULT IGfxWin::HandleKey(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  BYTE keyboard[256] = {};
  GetKeyboardState(keyboard);
  wchar_t units[4] = {};
  const int result = ToUnicode(static_cast<UINT>(wParam), (lParam >> 16) & 0xFF, keyboard, units, 4, 0);
  KeyPress key;
  if (KeyTextFromUnicode(result, units, key.text)) {
    key.key = static_cast<int32_t>(wParam);
    key.shift = KeyDown(VK_SHIFT);
    key.control = KeyDown(VK_CONTROL);
    key.alt = KeyDown(VK_MENU);
    float x = 0.0f, y = 0.0f;
    GetMousePosition(x, y);
    const bool handled = message == WM_KEYDOWN ? OnKeyDown(x, y, key) : OnKeyUp(x, y, key);
    if (handled) return 0;
  }
  // Keys the editor does not use go to the host's window, once.
  HWND root = GetAncestor(window, GA_ROOT);
  if (root && root != window && !gForwardingKey) {
    gForwardingKey = true;
    SendMessageW(root, message, wParam, lParam);
    gForwardingKey = false;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT IGfxWin::HandleDropFiles(HDROP drop)
{
  const std::vector<HeapString> paths = ReadDropPaths(drop);
  POINT p = {};
  DragQueryPoint(drop, &p);
  // Everything is copied out: released before the handlers, which may throw.
  DragFinish(drop);
  const float t = TotalScale();
  const float x = static_cast<float>(p.x) / t, y = static_cast<float>(p.y) / t;
  if (paths.size() == 1) {
    OnDrop(paths[0].Get(), x, y);
  } else if (paths.size() > 1) {
    std::vector<const char*> texts;
    for (const HeapString& path : paths) texts.push_back(path.Get());
    OnDropMultiple(texts, x, y);
  }
  return 0;
}

LRESULT IGfxWin::HandleTouch(HWND window, WPARAM wParam, LPARAM lParam)
{
  const int count = LOWORD(wParam);
  if (count == 0) return 0;
  std::vector<TOUCHINPUT> inputs(static_cast<size_t>(count));
  auto handle = reinterpret_cast<HTOUCHINPUT>(lParam);
  if (!GetTouchInputInfo(handle, static_cast<UINT>(count), inputs.data(), sizeof(TOUCHINPUT))) {
    // Nothing read: the system takes the message (and closes the handle).
    return DefWindowProcW(window, WM_TOUCH, wParam, lParam);
  }
  CloseTouchInputHandle(handle);  // the records are copied out; the handlers may throw
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  const TouchEvents events = TranslateTouchInputs(inputs.data(), count, origin, TotalScale(), touchMap_);
  if (!events.downs.empty()) OnMouseDown(events.downs);
  if (!events.ups.empty()) OnMouseUp(events.ups);
  if (!events.moves.empty()) OnMouseDrag(events.moves);
  return 0;
}

}  // namespace ikit::igfx
