// Where drawing goes: the top layer's framebuffer, else the part of the main
// framebuffer that the frame's clip covers.
#include <algorithm>
#include <cmath>

#include "graphics/drawing/igfx_vector.h"
#include "graphics/offscreen_layer.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx {

bool IGfxVector::CanDraw() const
{
  if (!ctx_) return false;
  if (!layerStack_.empty()) return Bitmap::FramebufferOf(layerStack_.back()->bitmap.get()) != nullptr;
  return frameInProgress_;
}

void IGfxVector::BeginTargetFrame()
{
  if (layerStack_.empty()) {
    // Outside a frame the whole editor is the region.
    const PixelBox box = frameInProgress_ ? region_ : WholeEditor();
    gGL.Viewport(box.x, PixelHeight() - box.y - box.height, box.width, box.height);
    BindLayerFramebuffer(mainFramebuffer_);
    VgBeginFrame(ctx_, box.width / screenScale_, box.height / screenScale_, screenScale_);
    return;
  }
  const OffscreenLayer& top = *layerStack_.back();
  const double width = top.bounds.right - top.bounds.left;
  const double height = top.bounds.bottom - top.bounds.top;
  const double scale = TotalScale();
  gGL.Viewport(0, 0, static_cast<int>(width * scale), static_cast<int>(height * scale));
  // A layer without a framebuffer draws nothing (CanDraw); the window stays bound.
  BindLayerFramebuffer(Bitmap::FramebufferOf(top.bitmap.get()));
  VgBeginFrame(ctx_, static_cast<float>(width * drawScale_), static_cast<float>(height * drawScale_),
               screenScale_);
}

void IGfxVector::FitRegionTo(const IRect& clip)
{
  // The clip's device pixels, through the transform it is given in.
  double xs[4] = {clip.left, clip.right, clip.left, clip.right};
  double ys[4] = {clip.top, clip.top, clip.bottom, clip.bottom};
  for (int i = 0; i < 4; ++i) matrix_.TransformPoint(xs[i], ys[i]);
  const double scale = TotalScale();
  // Inside the editor before they become ints: a clip may be huge or not finite.
  const auto inside = [](double pixels, int limit) {
    return pixels > 0.0 ? static_cast<int>(std::min(pixels, static_cast<double>(limit))) : 0;
  };
  const int left = inside(std::floor(*std::min_element(xs, xs + 4) * scale), PixelWidth());
  const int top = inside(std::floor(*std::min_element(ys, ys + 4) * scale), PixelHeight());
  const int right = inside(std::ceil(*std::max_element(xs, xs + 4) * scale), PixelWidth());
  const int bottom = inside(std::ceil(*std::max_element(ys, ys + 4) * scale), PixelHeight());
  // An empty clip draws nothing through the scissor; a clip inside the region needs no change.
  if (right <= left || bottom <= top) return;
  if (regionFitted_ && left >= region_.x && top >= region_.y && right <= region_.x + region_.width &&
      bottom <= region_.y + region_.height)
    return;
  regionFitted_ = true;
  VgEndFrame(ctx_);
  region_ = {left, top, right - left, bottom - top};
  BeginTargetFrame();
  SetTransformMatrix(matrix_);
}

void IGfxVector::UpdateLayer()
{
  if (!ctx_) return;
  // What was queued goes to the target it was drawn for.
  VgEndFrame(ctx_);
  BeginTargetFrame();
}

}  // namespace ikit::igfx
