/*
 * Reads a bound framebuffer back into top-row-first RGBA and measures its ink; the two Read
 * functions only bind a framebuffer before handing off to ReadBound.
 */
#include "graphics/drawing/tests/pixels.h"

#include <algorithm>

#include "graphics/tests/test_frame_png.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx::testing {

// Top is set once at the first inked row and bottom ends at the last; left and right take the
// smallest and largest column, so ink at (3,2) and (1,5) gives 1, 2, 3, 5.
Pixels::Box Pixels::InkBox(int threshold) const
{
  Box box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (Alpha(x, y) < threshold) continue;
      if (box.left < 0 || x < box.left) box.left = x;
      if (box.top < 0) box.top = y;
      box.right = std::max(box.right, x);
      box.bottom = y;
    }
  }
  return box;
}

Pixels ReadBound(int width, int height)
{
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gGL.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  SaveTestFrame(TestFrameName(), bottomUp.data(), width, height, true);
  pixels.rgba.resize(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  // GL hands rows back bottom first, so row y is copied from row height - 1 - y.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[(height - 1 - y) * row], row, &pixels.rgba[y * row]);
  return pixels;
}

Pixels ReadWindow(const IGfxVector& graphics)
{
  BindLayerFramebuffer(nullptr);
  return ReadBound(graphics.PixelWidth(), graphics.PixelHeight());
}

Pixels ReadMainFramebuffer(const IGfxVector& graphics)
{
  BindLayerFramebuffer(graphics.MainFramebuffer());
  Pixels pixels = ReadBound(graphics.PixelWidth(), graphics.PixelHeight());
  BindLayerFramebuffer(nullptr);
  return pixels;
}

}  // namespace ikit::igfx::testing
