/*
 * Implements the recording graphics object. Each overridden platform, drawing and resource call
 * turns its name and arguments into a text line through Record and appends it to calls, and does
 * little else. Strokes and fills also copy their pattern, options and blend into the last* fields
 * through KeepPaint, and transform and clip calls keep their latest value. Loaders log and return
 * null or false. Mouse position and window scale come from public fields that a test writes, and
 * opening the window runs the delegate's LayoutEditor.
 */
#include "graphics/tests/recording_gfx.h"

#include <cstdio>

namespace ikit::igfx::testing {

RecordingGfx::RecordingGfx(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale)
    : IGfx(delegate, width, height, fps, drawScale)
{
}

std::vector<std::string> RecordingGfx::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    return found;
}

void RecordingGfx::Record(const char* name, std::initializer_list<double> args)
{
    // Passes no text, so only numbers appear: Record("MoveTo", {1, 2}) gives "MoveTo(1,2)".
    Record(name, nullptr, args);
}

void RecordingGfx::Record(const char* name, const char* text, std::initializer_list<double> args)
{
    std::string call = std::string(name) + "(";
    // Text, when given, comes first in double quotes with no escaping.
    if (text)
        call += std::string("\"") + text + "\"";
    // first tracks whether a comma is due. With text, every number gets one, so Record("Draw",
    // "a", {}) gives Draw("a") and Record("X", "t", {1}) gives X("t",1).
    bool first = !text;
    for (double arg : args) {
        char number[32];
        // %g drops trailing zeros and keeps at most six significant digits, so 1.0 prints as 1 and
        // 0.125 as 0.125, while longer values lose digits.
        std::snprintf(number, sizeof number, "%g", arg);
        call += (first ? "" : ",") + std::string(number);
        first = false;
    }
    calls.push_back(call + ")");
}

void RecordingGfx::KeepPaint(const FillPattern& pattern, const BlendSpec* blend)
{
    lastPattern = pattern;
    lastHadBlend = blend != nullptr;
    // Without a blend, lastBlend goes back to a default BlendSpec, so a blend from an earlier call
    // doesn't remain.
    lastBlend = blend ? *blend : BlendSpec{};
}

void* RecordingGfx::OpenPlatformWindow(void* parent)
{
    Record("OpenPlatformWindow", {});
    windowOpen = true;
    // windowOpen is already true here, so GetPlatformWindow answers non-null while the delegate
    // lays out the editor.
    if (IGfxEditorBridge* delegate = GetDelegate())
        delegate->LayoutEditor(this);
    // Returns the parent when one is given and this object otherwise, so the handle is never null.
    return parent ? parent : this;
}

void RecordingGfx::CloseEditorPlatformWindow()
{
    Record("CloseEditorPlatformWindow", {});
    windowOpen = false;
}

void RecordingGfx::GetMousePosition(float& x, float& y) const
{
    x = mouseX;
    y = mouseY;
}

void RecordingGfx::PlatformResize(bool parentResized)
{
    Record("PlatformResize", {double(parentResized)});
}

int RecordingGfx::SetPlatformCursor(int shape)
{
    Record("SetPlatformCursor", {double(shape)});
    // The return value is whatever the base gives for the shape.
    return IGfx::SetPlatformCursor(shape);
}

void RecordingGfx::HideMouseCursor(bool hide, bool moveBack)
{
    Record("HideMouseCursor", {double(hide), double(moveBack)});
    // Only the hidden flag is stored; moveBack appears in the log but has no effect.
    cursorHidden_ = hide;
}

void RecordingGfx::MoveMouseCursor(float x, float y)
{
    Record("MoveMouseCursor", {x, y});
}

void RecordingGfx::ShowPlatformTextEntry(int paramIndex, const ITextStyle&, const IRect& bounds, int maxLength,
                                         const char* text)
{
    // The entry text comes first, quoted, then the parameter index, the four bounds and maxLength.
    // The style is not recorded.
    Record("ShowPlatformTextEntry", text, {double(paramIndex), bounds.left, bounds.top, bounds.right, bounds.bottom,
                                           double(maxLength)});
}

IPopupMenu* RecordingGfx::ShowPlatformPopupMenu(IPopupMenu&, const IRect& anchor, bool&)
{
    Record("ShowPlatformPopupMenu", {anchor.left, anchor.top, anchor.right, anchor.bottom});
    // Shows nothing and returns null; asynchronous is left as the caller set it.
    return nullptr;
}

void RecordingGfx::PathArc(float cx, float cy, float r, float startAngle, float endAngle, int direction)
{
    Record("PathArc", {cx, cy, r, startAngle, endAngle, double(direction)});
}

void RecordingGfx::PathCubicBezierTo(float c1x, float c1y, float c2x, float c2y, float x, float y)
{
    Record("PathCubicBezierTo", {c1x, c1y, c2x, c2y, x, y});
}

void RecordingGfx::PathQuadraticBezierTo(float cx, float cy, float x, float y)
{
    Record("PathQuadraticBezierTo", {cx, cy, x, y});
}

void RecordingGfx::PathStroke(const FillPattern& pattern, float thickness, const StrokeOptions& options,
                              const BlendSpec* blend)
{
    KeepPaint(pattern, blend);
    lastStrokeOptions = options;
    // Only the first stop's colour is logged, as A,R,G,B. Any other stops can be seen only through
    // lastPattern.
    const IColour& c = pattern.stops[0].colour;
    Record("PathStroke", {thickness, double(c.A), double(c.R), double(c.G), double(c.B)});
}

void RecordingGfx::PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend)
{
    KeepPaint(pattern, blend);
    lastFillOptions = options;
    const IColour& c = pattern.stops[0].colour;
    Record("PathFill", {double(c.A), double(c.R), double(c.G), double(c.B)});
}

void RecordingGfx::SetTransformMatrix(const TransformMatrix& m)
{
    lastTransform = m;
    // Logged in the order xx, yx, xy, yy, tx, ty, so the identity matrix gives
    // SetTransformMatrix(1,0,0,1,0,0).
    Record("SetTransformMatrix", {m.xx, m.yx, m.xy, m.yy, m.tx, m.ty});
}

void RecordingGfx::SetClipRegion(const IRect& clip)
{
    lastClip = clip;
    Record("SetClipRegion", {clip.left, clip.top, clip.right, clip.bottom});
}

void RecordingGfx::DrawBitmapRegion(const BitmapHandle&, const IRect& dest, int srcX, int srcY, const BlendSpec* blend)
{
    // Keeps only whether a blend came. lastBlend and lastPattern keep what the last stroke or fill
    // set.
    lastHadBlend = blend != nullptr;
    Record("DrawBitmapRegion", {dest.left, dest.top, dest.right, dest.bottom, double(srcX), double(srcY)});
}

float RecordingGfx::RenderMeasureText(const ITextStyle&, const char* text, IRect& bounds)
{
    Record("RenderMeasureText", text, {bounds.left, bounds.top, bounds.right, bounds.bottom});
    // bounds is left unchanged, and its width is returned as the text width: bounds 0..40 measure
    // 40.
    return bounds.Width();
}

void RecordingGfx::RenderDrawText(const ITextStyle&, const char* text, const IRect& bounds, const BlendSpec* blend)
{
    lastHadBlend = blend != nullptr;
    Record("RenderDrawText", text, {bounds.left, bounds.top, bounds.right, bounds.bottom});
}

IColour RecordingGfx::QueryColour(int x, int y)
{
    Record("QueryColour", {double(x), double(y)});
    // Every pixel answers the same fixed colour.
    return {255, 0, 0, 0};
}

bool RecordingGfx::IsBitmapExtSupported(const char* extension)
{
    Record("IsBitmapExtSupported", extension, {});
    // Answers false for every extension.
    return false;
}

APIBitmap* RecordingGfx::LoadApiBitmap(const char* path, int scale, int location, const char*)
{
    Record("LoadApiBitmap", path, {double(scale), double(location)});
    return nullptr;
}

APIBitmap* RecordingGfx::LoadApiBitmapFromData(const char* name, const void*, int size, int scale)
{
    Record("LoadApiBitmapFromData", name, {double(size), double(scale)});
    return nullptr;
}

bool RecordingGfx::LoadApiFont(const char* fontId, const PlatformFont&)
{
    Record("LoadApiFont", fontId, {});
    return false;
}

PlatformFont* RecordingGfx::LoadFontFromFile(const char* fontId, const char*)
{
    Record("LoadFontFromFile", fontId, {});
    return nullptr;
}

PlatformFont* RecordingGfx::LoadFontFromMemory(const char* fontId, const void*, int size)
{
    Record("LoadFontFromMemory", fontId, {double(size)});
    return nullptr;
}

void RecordingGfx::CacheWindowsFont(const char* fontId, const PlatformFont&)
{
    Record("CacheWindowsFont", fontId, {});
}

APIBitmap* RecordingGfx::CreateFramebufferBitmap(int width, int height, float scale, float drawScale, bool cacheable)
{
    Record("CreateFramebufferBitmap", {double(width), double(height), scale, drawScale, double(cacheable)});
    // Logs the size, scales and cacheable flag, and creates no bitmap.
    return nullptr;
}

void RecordingGfx::GetLayerBitmapData(const OffscreenLayer&, HeapBuffer&)
{
    Record("GetLayerBitmapData", {});
}

void RecordingGfx::DrawLayerShadow(const OffscreenLayer&, const HeapBuffer&, const ShadowSpec& shadow)
{
    // Only the shadow's blur size is logged.
    Record("DrawLayerShadow", {shadow.blurSize});
}

}  // namespace ikit::igfx::testing
