// The redraw clock's tick, painting the update region, printing the last frame
// and the window's DPI scale.
#include <cmath>

#include "graphics/platform/igfx_win.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {

namespace {
constexpr DWORD kRegionDataBytes = 1024;  // a header and at most 62 rectangles

RECT PixelRect(const IRect& r, float t)
{
  return {static_cast<LONG>(floorf(r.left * t)), static_cast<LONG>(floorf(r.top * t)),
          static_cast<LONG>(ceilf(r.right * t)), static_cast<LONG>(ceilf(r.bottom * t))};
}
}  // namespace

float GetWindowDpiScale(HWND window)
{
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // Looked up once: every redraw tick asks, also on systems without the call.
  static const GetDpiForWindowFn getDpi = [] {
    HMODULE user32 = LoadLibraryW(L"user32.dll");
    return user32 ? reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")))
                  : nullptr;
  }();
  if (!getDpi) return 1.0f;
  const UINT dpi = getDpi(window);
  // 0 is the answer for a window that is gone: it counts as the standard 96.
  if (dpi == 96 || dpi == 0) return 1.0f;
  return static_cast<float>(dpi / 96.0);
}

void AddPixelRectToRectList(float totalScale, RectList& rects, const RECT& pixels)
{
  const float k = 1.0f / totalScale;
  rects.Add(IRect(floorf(pixels.left * k), floorf(pixels.top * k), ceilf(pixels.right * k), ceilf(pixels.bottom * k)));
}

void IGfxWin::OnRedrawTick(uint32_t tick)
{
  if (vblank_ && !tickFilter_.Accept(tick, VBlankTickCount())) return;

  if (textEntryWindow_ && textEntryState_ != kTextEntryIdle) {
    // Finishing (or skipping a repainted tick) draws nothing this time.
    FinishPlatformTextEntry();
    return;
  }

  // A content scale from the host wins over the window's DPI, which hosts
  // that scale their own interface report differently.
  if (!GetCapture() && !(HostScreenScale() > 0.0f)) {
    const float s = GetWindowDpiScale(editorWindow_);
    if (s != GetScreenScale() || std::isnan(s) || std::isnan(GetScreenScale())) ApplyScreenScale(s);
  }

  RectList rects;
  if (!CollectDirtyRects(rects)) return;
  MarkAllControlsClean();
  const float t = TotalScale();
  for (int i = 0; i < rects.Size(); ++i) {
    const RECT pixels = PixelRect(rects.Get(i), t);
    InvalidateRect(editorWindow_, &pixels, FALSE);
  }
  if (textEntryWindow_) {
    const RECT entry = PixelRect(textEntryRect_, t);
    ValidateRect(editorWindow_, &entry);
    UpdateWindow(editorWindow_);
    textEntryState_ = kTextEntryRepainted;
    return;
  }
  UpdateWindow(editorWindow_);
  if (vblank_) tickFilter_.AfterPaint(tick, VBlankTickCount());
}

LRESULT IGfxWin::OnPaint(HWND window)
{
  const float t = TotalScale();
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetUpdateRgn(window, region, FALSE);
  if (kind == SIMPLEREGION || kind == COMPLEXREGION) {
    RectList rects;
    alignas(RGNDATA) unsigned char buffer[kRegionDataBytes];
    auto* data = reinterpret_cast<RGNDATA*>(buffer);
    if (kind == COMPLEXREGION && GetRegionData(region, kRegionDataBytes, data) != 0) {
      const auto* pixels = reinterpret_cast<const RECT*>(data->Buffer);
      for (DWORD i = 0; i < data->rdh.nCount; ++i) AddPixelRectToRectList(t, rects, pixels[i]);
    } else {
      RECT box = {};
      GetRgnBox(region, &box);
      AddPixelRectToRectList(t, rects, box);
    }
    PAINTSTRUCT paint = {};
    BeginPaint(window, &paint);
    const bool current = MakeGLContextCurrent();
    // Without a renderer there is nothing to draw with.
    if (current && Context()) {
      DrawDirtyRects(rects);
      SwapBuffers(static_cast<HDC>(windowDC_));
    }
    RestoreGLContext();
    EndPaint(window, &paint);
    // The tick marked the controls clean: a frame that found no context is drawn on a later one.
    if (!current) MarkAllControlsDirty();
  }
  ValidateRect(window, nullptr);
  DeleteObject(region);
  return 0;
}

void IGfxWin::PrintClient(HDC dc)
{
  MakeGLContextCurrent();
  const LayerFramebuffer* frame = MainFramebuffer();
  const int w = PixelWidth(), h = PixelHeight();
  HeapBuffer buffer(4096);
  if (GLContextCurrent() && frame && w > 0 && h > 0 && buffer.Resize(w * h * 4)) {
    auto* pixels = static_cast<unsigned char*>(buffer.Data());
    BindLayerFramebuffer(frame);
    gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gGL.ReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    BindLayerFramebuffer(nullptr);
    for (int i = 3; i < w * h * 4; i += 4) pixels[i] = 255;
    // GL's rows come bottom first, as a bottom-up DIB wants them.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, w, h, 0, 0, 0, h, pixels, &info, DIB_RGB_COLORS);
  }
  RestoreGLContext();
}

}  // namespace ikit::igfx
