// The editor surface: one object per open editor. It owns the editor's
// controls, keeps its size, frame rate and scales, routes pointer and key input
// to the controls and brackets their edits in host gestures, and offers the
// drawing operations on top of the primitives a drawing backend implements.
// Abstract: the drawing backend derives from it and the window layer from that.
// UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/gfx_editor_bridge.h"
#include "framework/gfx_surface.h"
#include "framework/heap_buffer.h"
#include "framework/heap_string.h"
#include "graphics/blend_spec.h"
#include "graphics/draw_options.h"
#include "graphics/fill_pattern.h"
#include "graphics/gesture_ledger.h"
#include "graphics/icolour.h"
#include "graphics/irect.h"
#include "graphics/itext_style.h"
#include "graphics/iwidget.h"
#include "graphics/mouse_event.h"
#include "graphics/popup_menu.h"
#include "graphics/rect_list.h"
#include "graphics/resource_caches.h"
#include "graphics/resource_handles.h"
#include "graphics/shadow_spec.h"
#include "graphics/transform_matrix.h"

// windows.h maps DrawText onto its own function; the graphics object has one of
// that name, and every file must see the same.
#include <windows.h>
#undef DrawText

namespace ikit::igfx {

// Resource, layer and font types of the drawing backend and the window layer.
struct BitmapHandle;
struct SvgHandle;
class APIBitmap;
class OffscreenLayer;
class PlatformFont;
class IPopupMenu;

using CaptureMap = std::unordered_map<uint64_t, IWidget*>;
using ControlVisitor = std::function<void(IWidget& control)>;
// Editor-wide key handler: (key, is release) -> handled.
using KeyHandler = std::function<bool(const KeyPress& key, bool isRelease)>;

class IGfx : public IGfxSurface {
public:
    // ---- Construction and controls -------------------------------------------------

    IGfx(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale);
    ~IGfx() override;
    IGfx(const IGfx&) = delete;
    IGfx& operator=(const IGfx&) = delete;

    // Takes the control and returns it, or returns null and leaves it with the
    // caller when its tag (>= 0) is taken or the list cannot grow.
    IWidget* AddControl(IWidget* control, int tag = -1, const char* group = "");
    IWidget* ControlWithTag(int tag) const;
    int NControls() const { return controls_.Count(); }
    IWidget* GetControl(int index) const { return controls_.Get(index); }
    // Listed controls, then the special controls present, then the second list.
    void VisitAllControls(const ControlVisitor& visit) const;
    void VisitListedControls(const ControlVisitor& visit) const;
    // Every other listed control bound to the slot's parameter takes its value.
    void UpdatePeerControls(IWidget* control, int valueIndex);
    void MarkAllControlsDirty();
    void MarkAllControlsClean();
    void DeleteAllControls();

    // The delegate that made this object; null once detached.
    IGfxEditorBridge* GetDelegate() const { return delegate_; }
    void DetachDelegate() override;

    // The first call makes the corner resizer (mode 0 scales, others resize) and
    // sets the resize mode; later calls change nothing.
    void AddCornerResizer(int mode, bool layoutOnResize, const IColour& colour, const IColour& mouseOverColour,
                          const IColour& dragColour, float size);
    IWidget* GetCornerResizer() const { return cornerResizer_.get(); }
    IWidget* GetTextEntryControl() const { return textEntry_.get(); }

    // Roads from the plug-in to the controls.
    void DeliverValueToTaggedControl(int tag, double normalized) override;
    void DeliverMessageToTaggedControl(int tag, int messageTag, int size, const void* data) override;
    void DeliverMidiToControls(const MidiMessage& message) override;
    void DeliverParamValueToControls(int paramIndex, double normalized) override;

    // ---- Sizes and scales ----------------------------------------------------------

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    float DrawScale() const override { return drawScale_; }
    float GetScreenScale() const { return screenScale_; }
    int FPS() const { return fps_; }
    float TotalScale() const { return drawScale_ * screenScale_; }
    float GetMinScale() const { return minScale_; }
    float GetMaxScale() const { return maxScale_; }
    void ResizeEditor(int width, int height, float drawScale, bool platformResize) override;
    void SetScaleConstraints(float a, float b);
    // A non-finite or non-positive scale is ignored.
    void ApplyScreenScale(float scale) override;
    float GetPlatformWindowScale() const override { return 1.0f; }
    virtual void PlatformResize(bool /*parentResized*/) {}
    virtual void OnResizeOrRescale() {}
    virtual void AfterEditorResized() {}
    bool GetLayoutOnResize() const { return layoutOnResize_; }
    void SetLayoutOnResize(bool on) { layoutOnResize_ = on; }

    // ---- Input ---------------------------------------------------------------------

    IWidget* FindControlAt(float x, float y, bool capture, bool mouseOver, uint64_t touchId = 0);
    virtual void OnMouseDown(const std::vector<MouseEvent>& events);
    virtual void OnMouseUp(const std::vector<MouseEvent>& events);
    virtual void OnMouseDrag(const std::vector<MouseEvent>& events);
    virtual bool OnMouseDblClick(float x, float y, const MouseModifiers& mod);
    virtual bool OnMouseOver(float x, float y, const MouseModifiers& mod);
    virtual void OnMouseOut();
    virtual bool OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta);
    virtual void OnDrop(const char* path, float x, float y);
    virtual void OnDropMultiple(const std::vector<const char*>& paths, float x, float y);
    bool OnKeyDown(float x, float y, const KeyPress& key) override;
    bool OnKeyUp(float x, float y, const KeyPress& key) override;
    // Drops every capture (ending its gestures) and shows a hidden cursor again.
    void ReleaseMouseCapture();
    bool IsCaptured(const IWidget* control) const;
    IWidget* GetMouseOver() const { return mouseOver_; }
    int GetMouseOverIndex() const { return mouseOverIndex_; }
    bool MouseOverEnabled() const { return mouseOverEvents_; }
    void EnableMouseOver(bool on) { mouseOverEvents_ = on; }
    // Turning tooltips on turns mouse-over events on; turning them off leaves those.
    void EnableTooltips(bool on);
    bool TooltipsEnabled() const { return tooltips_; }
    void EnableMultiTouch(bool on) { multiTouch_ = on; }
    void SetKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // The corner resizer starts and ends a resize drag with these.
    bool IsResizing() const { return resizing_; }
    void SetResizing(bool on) { resizing_ = on; }
    int GetResizeMode() const { return resizeMode_; }
    void SetResizeMode(int mode) { resizeMode_ = mode; }
    // Host edit gestures open per touch id and parameter.
    const GestureLedger& Gestures() const { return gestures_; }
    // A user edit of a parameter; without an open gesture it is wrapped in its own.
    void SendParamEditFromUI(int paramIndex, double normalized);

    // Cursor, kept here and shown by the window layer.
    virtual int SetPlatformCursor(int shape);
    int GetCursorShape() const { return cursorShape_; }
    bool CursorIsHidden() const { return cursorHidden_; }
    virtual void HideMouseCursor(bool hide, bool moveBack) = 0;
    virtual void MoveMouseCursor(float x, float y) = 0;

    // ---- Prompts and menus ---------------------------------------------------------

    // A menu of the value texts for choices and toggles with texts, else a text entry.
    void PromptForParamValue(IWidget* control, const IRect& bounds, int valueIndex);
    // Runs the menu and hands the choice to the control. A menu opened by a press
    // takes over the press's host gestures and ends them when it closes. The
    // context flag (the program's own context menu) delivers the chosen index.
    void ShowPopupMenu(IWidget* control, IPopupMenu& menu, const IRect& anchor, int valueIndex,
                       bool contextMenu = false);
    void ShowTextEntry(IWidget* control, const ITextStyle& style, const IRect& bounds, const char* text,
                       int valueIndex);
    // The typed text, for the control whose value is being typed.
    void ApplyTextEntryResult(const char* text);
    // The host's menu for the parameter in the plug-in, the control's own menu in the program.
    void ShowHostContextMenuForParam(IWidget* control, int paramIndex, float x, float y);
    // Makes the in-editor text entry once; typed values go there from then on.
    void AddTextEntryControl();
    IWidget* GetTextEntryOwner() const { return textEntryOwner_; }
    int GetTextEntryValueIndex() const { return textEntryValueIndex_; }
    // An entry closed without a result.
    void ClearTextEntryOwner() { textEntryOwner_ = nullptr; }
    IWidget* GetPopupOwner() const { return popupOwner_; }
    // Where a menu control drawn inside the editor would take the menu over (true);
    // this framework never makes one, so every menu goes to the platform.
    virtual bool ShowInEditorMenu(IPopupMenu& /*menu*/, const IRect& /*anchor*/) { return false; }
    // Clipboard text in UTF-8; without a window there is none.
    virtual bool GetClipboardText(HeapString& text);
    virtual bool SetClipboardText(const char* text);
    // Opens the URL with the system's handler, after the confirmation when one is
    // given; shows the error text when it cannot. Without a window nothing opens.
    virtual bool OpenUrlInBrowser(const char* /*url*/, const char* /*title*/ = nullptr,
                                  const char* /*confirmation*/ = nullptr, const char* /*errorText*/ = nullptr)
    {
        return false;
    }

    // ---- Platform window -----------------------------------------------------------

    virtual void* GetPlatformWindow() = 0;
    bool PlatformWindowIsOpen() { return GetPlatformWindow() != nullptr; }
    virtual void CancelPlatformTextEntry() = 0;
    virtual void ShowPlatformTextEntry(int paramIndex, const ITextStyle& style, const IRect& bounds,
                                       int maxLength, const char* text) = 0;
    // Returns the menu holding the chosen item, or null; sets asynchronous when
    // the result comes later.
    virtual IPopupMenu* ShowPlatformPopupMenu(IPopupMenu& menu, const IRect& anchor, bool& asynchronous) = 0;
    virtual const char* GetPlatformName() const { return ""; }
    virtual const char* GetResourceLocation() const { return ""; }
    virtual void SetPlatformModuleHandle(void* /*module*/) {}
    virtual void* GetPlatformModuleHandle() const { return nullptr; }
    virtual bool TouchInputAvailable() const { return false; }
    // False when the window's context could not be made current: no GL call
    // may run then. The pair is kept either way.
    virtual bool MakeGLContextCurrent() { return true; }
    virtual void RestoreGLContext() {}

    // ---- Drawing operations --------------------------------------------------------
    // Primitives every drawing backend implements; the drawing operations build on them.

    virtual void BeginEditorFrame() {}
    virtual void OnViewInitialized(void* /*context*/) {}
    virtual void OnViewDestroyed() {}
    virtual void EndEditorFrame() {}

    // Drawing operations on the primitives below, in editor units under the
    // current transform. Strokes and fills take a solid paint of the colour.
    // Images keep their proportions at the top-left of bounds; null or empty
    // images, and polygons and data of fewer than one point, draw nothing.
    virtual void DrawSvg(const SvgHandle& svg, const IRect& bounds, const BlendSpec* blend = nullptr,
                         const IColour* strokeColour = nullptr, const IColour* fillColour = nullptr);
    virtual void DrawRotatedSvg(const SvgHandle& svg, float cx, float cy, float width, float height, float angle,
                                const BlendSpec* blend = nullptr);
    // Stretched to bounds.
    virtual void DrawFittedBitmap(const BitmapHandle& bitmap, const IRect& bounds, const BlendSpec* blend = nullptr);
    virtual void DrawRotatedBitmap(const BitmapHandle& bitmap, float cx, float cy, float angle,
                                   const BlendSpec* blend = nullptr);
    virtual void DrawPoint(const IColour& colour, float x, float y, const BlendSpec* blend = nullptr);
    virtual void DrawLine(const IColour& colour, float x1, float y1, float x2, float y2,
                          const BlendSpec* blend = nullptr, float thickness = 1.0f);
    // The base draws a plain line; backends dash it.
    virtual void DrawDottedLine(const IColour& colour, float x1, float y1, float x2, float y2,
                                const BlendSpec* blend, float thickness, float dashLength);
    virtual void DrawTriangle(const IColour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                              const BlendSpec* blend = nullptr, float thickness = 1.0f);
    virtual void DrawRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend = nullptr,
                          float thickness = 1.0f);
    virtual void DrawRoundRectCorners(const IColour& colour, const IRect& bounds, float topLeft, float topRight,
                                      float bottomRight, float bottomLeft, const BlendSpec* blend = nullptr,
                                      float thickness = 1.0f);
    virtual void DrawRoundRect(const IColour& colour, const IRect& bounds, float radius,
                               const BlendSpec* blend = nullptr, float thickness = 1.0f);
    // Angles in degrees clockwise from 12 o'clock.
    virtual void DrawArc(const IColour& colour, float cx, float cy, float r, float startAngle, float endAngle,
                         const BlendSpec* blend = nullptr, float thickness = 1.0f);
    virtual void DrawCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec* blend = nullptr,
                            float thickness = 1.0f);
    virtual void DrawRotatedEllipse(const IColour& colour, float x, float y, float r1, float r2, float angle,
                                    const BlendSpec* blend = nullptr, float thickness = 1.0f);
    virtual void DrawEllipse(const IColour& colour, const IRect& bounds, const BlendSpec* blend = nullptr,
                             float thickness = 1.0f);
    virtual void DrawConvexPolygon(const IColour& colour, const float* x, const float* y, int count,
                                   const BlendSpec* blend = nullptr, float thickness = 1.0f);
    // The base draws a plain rect; backends dash it.
    virtual void DrawDottedRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend,
                                float thickness, float dashLength);
    virtual void FillTriangle(const IColour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                              const BlendSpec* blend = nullptr);
    virtual void FillRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend = nullptr);
    virtual void FillRoundRectCorners(const IColour& colour, const IRect& bounds, float topLeft, float topRight,
                                      float bottomRight, float bottomLeft, const BlendSpec* blend = nullptr);
    virtual void FillRoundRect(const IColour& colour, const IRect& bounds, float radius,
                               const BlendSpec* blend = nullptr);
    virtual void FillCircle(const IColour& colour, float cx, float cy, float r, const BlendSpec* blend = nullptr);
    virtual void FillRotatedEllipse(const IColour& colour, float x, float y, float r1, float r2, float angle,
                                    const BlendSpec* blend = nullptr);
    virtual void FillEllipse(const IColour& colour, const IRect& bounds, const BlendSpec* blend = nullptr);
    // A pie slice from the centre.
    virtual void FillArc(const IColour& colour, float cx, float cy, float r, float startAngle, float endAngle,
                         const BlendSpec* blend = nullptr);
    virtual void FillConvexPolygon(const IColour& colour, const float* x, const float* y, int count,
                                   const BlendSpec* blend = nullptr);
    // Replaces bounds with the text's rect and returns its width; 0 for no text.
    virtual float MeasureText(const ITextStyle& style, const char* text, IRect& bounds);
    virtual void DrawTextBox(const ITextStyle& style, const char* text, const IRect& bounds,
                             const BlendSpec* blend = nullptr);
    // A soft shadow of inner, dropped by drop units and blurred, over outer; the base draws none.
    virtual void DrawBoxShadow(const IRect& /*inner*/, const IRect& /*outer*/, float /*drop*/, float /*radius*/,
                               float /*blur*/, const BlendSpec* /*blend*/ = nullptr) {}
    // Lines strictly inside bounds every step units; a step of 1 or less draws none.
    virtual void DrawGrid(const IColour& colour, const IRect& bounds, float stepX, float stepY,
                          const BlendSpec* blend = nullptr, float thickness = 1.0f);
    // A polyline of count values, fractions of bounds (y 0 at the bottom); x values
    // optional (else evenly spread); with a fill colour the area under it is filled first.
    virtual void DrawData(const IColour& colour, const IRect& bounds, const float* yValues, int count,
                          const float* xValues = nullptr, const BlendSpec* blend = nullptr, float thickness = 1.0f,
                          const IColour* fillColour = nullptr);
    // Appends the value unless the list holds it already.
    virtual void AddToIntList(int32_t value);

    void DrawText(const ITextStyle& style, const char* text, const IRect& bounds, const BlendSpec* blend = nullptr);
    // Draws the image's shapes in the current transform.
    void DrawSvgShapes(const SvgHandle& svg, const BlendSpec* blend, const IColour* strokeColour,
                       const IColour* fillColour);

    // Path building: adds to the current path, neither clearing nor drawing it.
    void PathRect(const IRect& bounds);
    void PathCircle(float cx, float cy, float r);
    void PathConvexPolygon(const float* x, const float* y, int count);
    void PathEllipse(float x, float y, float r1, float r2, float angle = 0.0f);
    // A radius of 0 or less makes a sharp corner.
    void PathRoundRect(const IRect& bounds, float topLeft, float topRight, float bottomRight, float bottomLeft);

    // The current transform and its stack; every change reaches the backend.
    void SaveTransform();
    void RestoreTransform();
    void PathTransformTranslate(float x, float y);
    void PathTransformScale(float sx, float sy);
    void PathTransformRotate(float degrees);
    void PathTransformReset(bool clearStack = false);
    const TransformMatrix& GetTransform() const { return transform_; }

    // For backends drawing rotated text: moves rect to the rotated text's box,
    // placed in bounds by the style's alignment.
    void GetRotatedTextOffset(const ITextStyle& style, const IRect& bounds, IRect& rect, double& dx,
                              double& dy) const;
    void ApplyRotatedTextOffset(const ITextStyle& style, const IRect& bounds, IRect& rect) const;

    virtual void PathClear() = 0;
    virtual void PathClose() = 0;
    // Angles in degrees clockwise from 12 o'clock; direction 0 is clockwise.
    virtual void PathArc(float cx, float cy, float r, float startAngle, float endAngle, int direction) = 0;
    virtual void MoveTo(float x, float y) = 0;
    virtual void LineTo(float x, float y) = 0;
    virtual void PathSetWinding(bool /*isHole*/) {}
    virtual void PathCubicBezierTo(float c1x, float c1y, float c2x, float c2y, float x, float y) = 0;
    virtual void PathQuadraticBezierTo(float cx, float cy, float x, float y) = 0;
    virtual void PathStroke(const FillPattern& pattern, float thickness, const StrokeOptions& options,
                            const BlendSpec* blend) = 0;
    virtual void PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend) = 0;
    virtual void SetTransformMatrix(const TransformMatrix& matrix) = 0;
    virtual void SetClipRegion(const IRect& clip) = 0;
    virtual void AfterControlDrawn(const IRect& /*clip*/) {}
    virtual void DrawBitmapRegion(const BitmapHandle& bitmap, const IRect& dest, int srcX, int srcY,
                                  const BlendSpec* blend) = 0;
    // Replaces bounds with the measured text rect and returns its width.
    virtual float RenderMeasureText(const ITextStyle& style, const char* text, IRect& bounds) = 0;
    virtual void RenderDrawText(const ITextStyle& style, const char* text, const IRect& bounds,
                                const BlendSpec* blend) = 0;
    virtual IColour QueryColour(int x, int y) = 0;
    virtual void* GetDrawContext() = 0;
    virtual const char* GetDrawingApiString() = 0;

    // ---- Resources -----------------------------------------------------------------
    // Made by the backend and the window layer; the caller owns what they return.

    virtual bool IsBitmapExtSupported(const char* extension) = 0;
    virtual APIBitmap* LoadApiBitmap(const char* path, int scale, int location, const char* extension) = 0;
    virtual APIBitmap* LoadApiBitmapFromData(const char* name, const void* data, int size, int scale) = 0;
    virtual bool LoadApiFont(const char* fontId, const PlatformFont& font) = 0;
    virtual PlatformFont* LoadFontFromFile(const char* fontId, const char* name) = 0;
    virtual PlatformFont* LoadFontFromMemory(const char* fontId, const void* data, int size) = 0;
    virtual void CacheWindowsFont(const char* fontId, const PlatformFont& font) = 0;

    // Loading by name through the process-wide caches shared by every graphics
    // object; handles point into the caches. Module resources are looked for
    // first, then files; a bitmap also under "name@<scale>x.ext".
    virtual BitmapHandle RescaleBitmap(const BitmapHandle& bitmap, const char* name, int targetScale);
    virtual void CacheBitmap(const BitmapHandle& bitmap, const char* name);
    virtual void UncacheBitmap(const BitmapHandle& bitmap);
    // False when the window layer cannot load the font or the renderer refuses it.
    virtual bool LoadFontFromData(const char* fontId, const void* data, int size);
    virtual bool LoadFont(const char* fontId, const char* name);
    // Target scale 0 means the screen scale rounded up. Empty handle when nothing is found.
    virtual BitmapHandle LoadBitmapFromData(const char* name, const void* data, int size, int frames,
                                            bool framesHorizontal, int targetScale);
    virtual BitmapHandle LoadBitmap(const char* name, int frames, bool framesHorizontal, int targetScale);
    // Null image when the data is missing or no SVG; SVG images are kept at scale 1.
    virtual SvgHandle LoadSvgFromData(const char* name, const void* data, int size, const char* units, float dpi);
    virtual SvgHandle LoadSvg(const char* name, const char* units, float dpi);
    // The bytes of the named resource or file; empty when missing or unreadable.
    virtual HeapBuffer LocateImageResource(const char* name, const char* type);
    // The cached bitmap at the first scale of the search order that has one.
    APIBitmap* FindCachedBitmap(const char* name, int targetScale, int& sourceScale);
    // 0 nothing, 1 a file, 2 a module resource; path gets the name found.
    int FindScaledImageResource(const char* name, const char* type, HeapString& path, int targetScale,
                                int& sourceScale);

private:
    // Declared before every other member, so it is made first and goes last,
    // after the controls: the last graphics object out empties the caches.
    ResourceCacheUser cacheUser_;

public:

    // ---- Layers --------------------------------------------------------------------
    // While a layer is on the stack every drawing operation goes into it.

    // Makes a layer of rect's device pixels and draws into it.
    void BeginOffscreenLayer(IWidget* control, const IRect& rect, bool cacheable = false);
    // The caller keeps the layer and pops it before destroying it.
    void PushOffscreenLayer(OffscreenLayer* layer);
    // Null when no layer was on the stack; the owner stays whoever it was.
    OffscreenLayer* PopOffscreenLayer();
    // Pops the layer made by BeginOffscreenLayer and hands it over.
    std::unique_ptr<OffscreenLayer> EndOffscreenLayer();
    // Clips to rect within the top layer (or the current clip); empty rect: all of it.
    void ClipToLayerRect(const IRect& rect);
    int LayerDepth() const { return static_cast<int>(layerStack_.size()); }
    // Blurs the layer's alpha into a shadow and has the backend draw it.
    virtual void ApplyShadowBlur(const OffscreenLayer& layer, const ShadowSpec& shadow);

    virtual APIBitmap* CreateFramebufferBitmap(int width, int height, float scale, float drawScale,
                                               bool cacheable) = 0;
    virtual void UpdateLayer() {}
    virtual void GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels) = 0;
    virtual void DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) = 0;
    virtual int LayerAlphaChannelIndex() const = 0;
    virtual bool LayerPixelsBottomUp() const = 0;

    // ---- Redraw --------------------------------------------------------------------

    // Runs every control's animation, then adds the padded rect of every control
    // that needs drawing; true when it added any.
    bool CollectDirtyRects(RectList& rects);
    // Draws one frame over the rects, which are aligned and optimised in place.
    void DrawDirtyRects(RectList& rects);
    // Draws the control clipped to rect, to its padded rect and to its parents'.
    void DrawControl(IWidget* control, const IRect& rect, float scale);
    // Strict drawing draws every control once, clipped to the union of the rects.
    void SetStrictDrawing(bool on) { strictDrawing_ = on; }

private:
    // Drops every capture; the gestures they held end first.
    void DropAllCaptures();
    // Drops one touch id's capture and ends the gestures it held.
    void DropCapture(uint64_t touchId);
    void ShowHiddenCursor();
    // The owner's open gestures move to the menu, which ends them as it closes.
    void TakeOverGesturesForMenu(IWidget* owner);
    void EndMenuGestures();
    // Gesture calls to the delegate; a detached object makes none.
    void BeginGesture(uint64_t touchId, int paramIndex);
    void EndGesture(int paramIndex);
    // Asks the delegate for the window size of the editor at the draw and window scales.
    bool RequestWindowSize(bool tellHost);
    void ResizeFromDrag(float x, float y);
    IWidget* UpdateMouseOver(float x, float y, const MouseModifiers& mod);
    bool DispatchKey(float x, float y, const KeyPress& key, bool isRelease);
    int FindListedControlAt(float x, float y, bool mouseOver) const;
    IWidget* FindSpecialControlAt(float x, float y) const;

protected:
    PointerList<IWidget> controls_{4096, false};  // drawing order; index 0 is the background
    std::unordered_map<int, IWidget*> tagMap_;
    OwnedControl cornerResizer_;
    PointerList<IWidget> secondControls_{4096, false};
    OwnedControl inEditorMenu_;       // never created in this product
    OwnedControl performanceDisplay_; // never created in this product
    OwnedControl textEntry_;
    HeapString resourceSubPath_;
    int32_t cursorShape_ = 0;
    int32_t width_;
    int32_t height_;
    int32_t fps_;
    float screenScale_ = 1.0f;
    float drawScale_;
    TypedBuffer<int32_t> intList_;
    CaptureMap captures_;
    IWidget* mouseOver_ = nullptr;
    IWidget* textEntryOwner_ = nullptr;
    IWidget* popupOwner_ = nullptr;
    bool popupContext_ = false;
    int32_t textEntryValueIndex_ = -1;
    int32_t popupValueIndex_ = -1;
    int32_t mouseOverIndex_ = -1;
    float mouseDownX_ = -1.0f;
    float mouseDownY_ = -1.0f;
    float minScale_ = 0.5f;
    float maxScale_ = 4.0f;
    bool mouseOverEvents_ = false;
    bool strictDrawing_ = false;
    bool tooltips_ = false;
    bool resizing_ = false;
    bool layoutOnResize_ = false;
    bool multiTouch_ = false;
    int32_t resizeMode_ = 0;
    double frameTime_ = 0.0;
    KeyHandler keyHandler_;
    std::function<void()> displayTick_;
    IGfxEditorBridge* delegate_;
    bool cursorHidden_ = false;
    bool cursorRestorePosition_ = false;
    bool cursorNoMove_ = false;
    float lastPointerX_ = -1.0f;
    float lastPointerY_ = -1.0f;
    void* windowDC_ = nullptr;
    GestureLedger gestures_;
    IPopupMenu promptMenu_;  // reused by every prompt and context menu
    // Drawing state.
    IRect clipRect_;
    TransformMatrix transform_;
    std::deque<TransformMatrix> transformStack_;
    std::deque<OffscreenLayer*> layerStack_;  // not owning
};

}  // namespace ikit::igfx
