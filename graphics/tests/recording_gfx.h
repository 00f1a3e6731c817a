// A graphics object for tests: every drawing primitive, cursor, window and
// resize call is appended to a log as text ("MoveTo(1,2)"), the last paint and
// options are kept for inspection, and resources load as nothing. Opening the
// window runs the delegate's layout, as the window layer does. UI (test) thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "graphics/igfx.h"

namespace ikit::igfx::testing {

// Only the platform and backend hooks are overridden, so the base's control, redraw and event code
// runs as it is.
class RecordingGfx : public IGfx {
public:
    // The defaults give an 1100 x 760 editor at 30 fps with draw scale 1.
    explicit RecordingGfx(IGfxEditorBridge* delegate, int width = 1100, int height = 760, int fps = 30,
                          float drawScale = 1.0f);

    // The calls logged since the last Clear, and those whose text starts with prefix.
    std::vector<std::string> calls;
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    // Empties only the log; the last* fields, mouse fields and window state keep their values.
    void Clear() { calls.clear(); }

    // What the last stroke or fill used.
    FillPattern lastPattern{kPatternSolid};
    // Set only by PathStroke; PathFill leaves it alone.
    StrokeOptions lastStrokeOptions;
    // Set only by PathFill; PathStroke leaves it alone.
    FillOptions lastFillOptions;
    // Written by strokes, fills, bitmap draws and text draws alike, so it reflects whichever of
    // these came last.
    bool lastHadBlend = false;
    // Written only by strokes and fills, and reset to a default BlendSpec when they had no blend.
    BlendSpec lastBlend;
    // The matrix from the most recent SetTransformMatrix, or a default matrix before the first
    // call.
    TransformMatrix lastTransform;
    // The clip from the most recent SetClipRegion. After a redraw, this is the clip of the last
    // control drawn.
    IRect lastClip;

    // Answers of the platform.
    float mouseX = 0.0f;
    // GetMousePosition reports these two together with mouseX. No method here changes them,
    // including MoveMouseCursor, so a test moves the mouse by writing both fields.
    float mouseY = 0.0f;
    // Returned as it is by GetPlatformWindowScale.
    float windowScale = 1.0f;
    // Set by OpenPlatformWindow and cleared by CloseEditorPlatformWindow. While it is false,
    // GetPlatformWindow answers null.
    bool windowOpen = false;

    // Window and cursor.
    void* OpenPlatformWindow(void* parent) override;
    void CloseEditorPlatformWindow() override;
    void* GetPlatformWindow() override { return windowOpen ? this : nullptr; }
    void GetMousePosition(float& x, float& y) const override;
    float GetPlatformWindowScale() const override { return windowScale; }
    void PlatformResize(bool parentResized) override;
    void AfterEditorResized() override { Record("AfterEditorResized", {}); }
    int SetPlatformCursor(int shape) override;
    void HideMouseCursor(bool hide, bool moveBack) override;
    void MoveMouseCursor(float x, float y) override;
    void CancelPlatformTextEntry() override { Record("CancelPlatformTextEntry", {}); }
    void ShowPlatformTextEntry(int paramIndex, const ITextStyle& style, const IRect& bounds, int maxLength,
                               const char* text) override;
    IPopupMenu* ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool& asynchronous) override;

    // Drawing primitives.
    void BeginEditorFrame() override { Record("BeginEditorFrame", {}); }
    void EndEditorFrame() override { Record("EndEditorFrame", {}); }
    void PathClear() override { Record("PathClear", {}); }
    void PathClose() override { Record("PathClose", {}); }
    void PathArc(float cx, float cy, float r, float startAngle, float endAngle, int direction) override;
    void MoveTo(float x, float y) override { Record("MoveTo", {x, y}); }
    void LineTo(float x, float y) override { Record("LineTo", {x, y}); }
    void PathSetWinding(bool isHole) override { Record("PathSetWinding", {double(isHole)}); }
    void PathCubicBezierTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
    void PathQuadraticBezierTo(float cx, float cy, float x, float y) override;
    void PathStroke(const FillPattern& pattern, float thickness, const StrokeOptions& options,
                    const BlendSpec* blend) override;
    void PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend) override;
    void SetTransformMatrix(const TransformMatrix& matrix) override;
    void SetClipRegion(const IRect& clip) override;
    void DrawBitmapRegion(const BitmapHandle& bitmap, const IRect& dest, int srcX, int srcY,
                          const BlendSpec* blend) override;
    float RenderMeasureText(const ITextStyle& style, const char* text, IRect& bounds) override;
    void RenderDrawText(const ITextStyle& style, const char* text, const IRect& bounds,
                        const BlendSpec* blend) override;
    IColour QueryColour(int x, int y) override;
    // There is no native context, so callers get null.
    void* GetDrawContext() override { return nullptr; }
    const char* GetDrawingApiString() override { return "Recording"; }

    // Resources and layers: nothing loads.
    bool IsBitmapExtSupported(const char* extension) override;
    APIBitmap* LoadApiBitmap(const char* path, int scale, int location, const char* extension) override;
    APIBitmap* LoadApiBitmapFromData(const char* name, const void* data, int size, int scale) override;
    bool LoadApiFont(const char* fontId, const PlatformFont& font) override;
    PlatformFont* LoadFontFromFile(const char* fontId, const char* name) override;
    PlatformFont* LoadFontFromMemory(const char* fontId, const void* data, int size) override;
    void CacheWindowsFont(const char* fontId, const PlatformFont& font) override;
    APIBitmap* CreateFramebufferBitmap(int width, int height, float scale, float drawScale, bool cacheable) override;
    void GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels) override;
    void DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
    // Fixed answers that describe layer pixels as alpha in byte 3 with rows stored bottom-up; no
    // real buffer backs them.
    int LayerAlphaChannelIndex() const override { return 3; }
    bool LayerPixelsBottomUp() const override { return true; }

    // Appends "name(a,b,...)" with each number in its shortest form.
    void Record(const char* name, std::initializer_list<double> args);
    void Record(const char* name, const char* text, std::initializer_list<double> args);
    // Copies the pattern into lastPattern, and the blend into lastBlend when one is given. A null
    // blend resets lastBlend to its default and clears lastHadBlend.
    void KeepPaint(const FillPattern& pattern, const BlendSpec* blend);
};

}  // namespace ikit::igfx::testing
