#pragma once
// The drawing backend: carries out the graphics object's drawing on the vector
// renderer and OpenGL framebuffers. Every frame is drawn into an off-screen main
// framebuffer of the window's device pixels, which keeps the previous frame
// (only dirty regions are redrawn) and is then drawn over the window; layers
// are further framebuffers wrapped as bitmaps. The window layer derives from it.
// UI thread only, with the window's GL context current.

#include <deque>

#include "framework/mutex.h"
#include "graphics/drawing/window_copy.h"
#include "graphics/igfx.h"
#include "graphics/shared_resource_cache.h"

namespace ikit::igfx {

struct LayerFramebuffer;
struct VgContext;

class IGfxVector : public IGfx {
public:
  class Bitmap;

  IGfxVector(IGfxEditorBridge* delegate, int width, int height, int fps, float drawScale);
  ~IGfxVector() override;

  // ---- View and frames -----------------------------------------------------------
  // Without a renderer context or a main framebuffer, frames and drawing do nothing.

  // Makes the renderer context on the OpenGL 2 back end (the argument is unused).
  void OnViewInitialized(void* context) override;
  // Deletes the controls, the loaded bitmaps, the main framebuffer and the context.
  void OnViewDestroyed() override;
  void BeginEditorFrame() override;
  // Renders the frame into the main framebuffer, copies that over the window and
  // deletes the framebuffers that waited for the frame.
  void EndEditorFrame() override;
  // Makes a main framebuffer of the new pixel size; when the GL context cannot
  // be made current, the next frame makes it.
  void OnResizeOrRescale() override;

  // Editor size in device pixels.
  int PixelWidth() const;
  int PixelHeight() const;
  bool FrameInProgress() const { return frameInProgress_; }
  const LayerFramebuffer* MainFramebuffer() const { return mainFramebuffer_; }
  VgContext* Context() const { return ctx_; }

  // During a frame the framebuffer waits for the frame's end (draws queued
  // before may still read it); otherwise it goes at once. Null does nothing.
  void DeleteFramebufferLater(LayerFramebuffer* framebuffer);
  void FlushFramebufferDeletes();

  // ---- Layers --------------------------------------------------------------------

  void UpdateLayer() override;
  // A bitmap on a new framebuffer, transparent; image 0 and size 0 x 0 (drawing
  // nothing) when the framebuffer cannot be made, e.g. for a size of 0.
  APIBitmap* CreateFramebufferBitmap(int width, int height, float scale, float drawScale, bool cacheable) override;
  // The layer's pixels, bottom row first, alpha in byte 3; nothing when the
  // buffer cannot be sized.
  void GetLayerBitmapData(const OffscreenLayer& layer, HeapBuffer& pixels) override;
  // Draws the shadow pattern where the blurred mask has alpha, behind the layer's content.
  void DrawLayerShadow(const OffscreenLayer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
  int LayerAlphaChannelIndex() const override { return 3; }
  bool LayerPixelsBottomUp() const override { return true; }

  // ---- Bitmaps -------------------------------------------------------------------
  // Loaded bitmaps live in this object's own cache until the view goes.

  bool IsBitmapExtSupported(const char* extension) override;
  APIBitmap* LoadApiBitmap(const char* path, int scale, int location, const char* extension) override;
  APIBitmap* LoadApiBitmapFromData(const char* name, const void* data, int size, int scale) override;
  BitmapHandle LoadBitmap(const char* name, int frames, bool framesHorizontal, int targetScale) override;
  // The bitmap at scale 1, kept in this object's cache under the name.
  BitmapHandle LoadBitmapFromData(const char* name, const void* data, int size, int frames, bool framesHorizontal,
                                  int targetScale) override;
  void CacheBitmap(const BitmapHandle&, const char*) override {}
  void UncacheBitmap(const BitmapHandle&) override {}

  // ---- Paths, paints and bitmaps -------------------------------------------------

  void PathClear() override;
  void PathClose() override;
  void PathArc(float cx, float cy, float r, float startAngle, float endAngle, int direction) override;
  void MoveTo(float x, float y) override;
  void LineTo(float x, float y) override;
  void PathSetWinding(bool isHole) override;
  void PathCubicBezierTo(float c1x, float c1y, float c2x, float c2y, float x, float y) override;
  void PathQuadraticBezierTo(float cx, float cy, float x, float y) override;
  void PathStroke(const FillPattern& pattern, float thickness, const StrokeOptions& options,
                  const BlendSpec* blend) override;
  void PathFill(const FillPattern& pattern, const FillOptions& options, const BlendSpec* blend) override;
  // Editor units to the frame: draw scale, less the top layer's origin, after the matrix.
  void SetTransformMatrix(const TransformMatrix& matrix) override;
  void SetClipRegion(const IRect& clip) override;
  // The bitmap's pixel (0, 0) lands at (dest.left - srcX, dest.top - srcY), clipped to dest.
  void DrawBitmapRegion(const BitmapHandle& bitmap, const IRect& dest, int srcX, int srcY,
                        const BlendSpec* blend) override;
  // Dashes of dashLength with gaps as long; the end of the line is always a gap.
  void DrawDottedLine(const IColour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend,
                      float thickness, float dashLength) override;
  void DrawDottedRect(const IColour& colour, const IRect& bounds, const BlendSpec* blend, float thickness,
                      float dashLength) override;
  void DrawBoxShadow(const IRect& inner, const IRect& outer, float drop, float radius, float blur,
                     const BlendSpec* blend) override;

  // ---- Text ----------------------------------------------------------------------

  // Sets size, font and alignment from the style; x, y become the anchor in rect
  // and rect the text's bounds there. An unknown font gives (x, y, x, y).
  void PrepareTextLayout(const ITextStyle& style, const char* text, IRect& rect, float& x, float& y);
  float RenderMeasureText(const ITextStyle& style, const char* text, IRect& bounds) override;
  void RenderDrawText(const ITextStyle& style, const char* text, const IRect& bounds,
                      const BlendSpec* blend) override;
  // Rows broken to the box's width; the block is placed by the vertical alignment.
  void DrawTextBox(const ITextStyle& style, const char* text, const IRect& bounds,
                   const BlendSpec* blend) override;

  // ---- Queries -------------------------------------------------------------------

  IColour QueryColour(int, int) override { return IColour(255, 0, 0, 0); }
  void* GetDrawContext() override { return ctx_; }
  const char* GetDrawingApiString() override { return "Vector | GL2"; }

private:
  // A box of device pixels, y down from the top.
  struct PixelBox {
    int x, y, width, height;
  };

  // True when drawing has a target: a frame in progress or a layer with a framebuffer.
  bool CanDraw() const;
  // Binds the top layer's framebuffer, else the main one restricted to the
  // frame's region, with its viewport, and begins a renderer frame of its size.
  void BeginTargetFrame();
  PixelBox WholeEditor() const { return {0, 0, PixelWidth(), PixelHeight()}; }
  // Fits the main framebuffer's drawing region to the frame's first clip, and
  // moves it onto each later clip that lies outside it.
  void FitRegionTo(const IRect& clip);
  void SetComposite(const BlendSpec* blend);
  void ResetComposite();
  // The fill paint of a pattern; false when it has nothing to draw.
  bool SetPatternPaint(const FillPattern& pattern, const BlendSpec* blend, bool stroke);
  // Ends the renderer's frame when something may be queued for the bound target.
  void EndTargetFrame();

  bool frameInProgress_ = false;
  Mutex framebufferLock_;
  std::deque<LayerFramebuffer*> deletionQueue_;  // owned; guarded by framebufferLock_
  SharedResourceCache<APIBitmap> bitmapCache_;   // this object's loaded bitmaps
  VgContext* ctx_ = nullptr;
  LayerFramebuffer* mainFramebuffer_ = nullptr;
  WindowCopy windowCopy_;  // how each frame reaches the window
  bool mainFramebufferOutdated_ = false;  // a resize found no current context
  // The part of the main framebuffer a frame draws into now: the viewport keeps
  // the rasteriser inside it, so a control clipped to a small dirty region
  // costs that region's pixels, not the window's.
  PixelBox region_ = {0, 0, 0, 0};
  bool regionFitted_ = false;  // the frame has had a clip
  TransformMatrix matrix_;  // the last one set, to set again for a new region
};

// A bitmap on a renderer image, or on a framebuffer of its own (a layer's). UI thread.
class IGfxVector::Bitmap : public APIBitmap {
public:
  // An image's bitmap, sized by the back end (0 x 0 for an image it does not know).
  Bitmap(VgContext* ctx, int image, float scale, float drawScale = 1.0f, bool shared = false);
  // A framebuffer's bitmap of width x height pixels; a null framebuffer gives
  // image 0 and size 0 x 0.
  Bitmap(IGfxVector* owner, VgContext* ctx, LayerFramebuffer* framebuffer, int width, int height, float scale,
         float drawScale);
  // Frees the image, or hands the framebuffer to its owner to delete after the frame.
  ~Bitmap() override;

  LayerFramebuffer* Framebuffer() const { return framebuffer_; }
  // The framebuffer of a bitmap made by this backend; null for any other.
  static LayerFramebuffer* FramebufferOf(const APIBitmap* bitmap)
  {
    const auto* own = dynamic_cast<const Bitmap*>(bitmap);
    return own ? own->framebuffer_ : nullptr;
  }

private:
  struct PixelSize {
    int width;
    int height;
  };
  static PixelSize ImageSize(VgContext* ctx, int image);
  Bitmap(VgContext* ctx, int image, PixelSize size, float scale, float drawScale, bool shared);

  IGfxVector* owner_ = nullptr;
  VgContext* ctx_;
  LayerFramebuffer* framebuffer_ = nullptr;
  bool shared_ = false;  // when set the bitmap frees nothing
};

}  // namespace ikit::igfx
