#pragma once
// Pixels read back from framebuffers, top row first, and the measures the
// drawing tests take of them. Test thread only, with the GL context current.

#include <cstdint>
#include <vector>

#include "graphics/drawing/igfx_vector.h"

namespace ikit::igfx::testing {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // premultiplied, as blended

  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
  // The ink's extent: the first and last rows and columns whose alpha passes the threshold.
  struct Box {
    int left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1 when nothing is inked
  };
  Box InkBox(int threshold = 128) const;
  bool operator==(const Pixels&) const = default;
};

// The framebuffer bound now, width x height from its origin.
Pixels ReadBound(int width, int height);
// The window's framebuffer and the main framebuffer of the graphics object.
Pixels ReadWindow(const IGfxVector& graphics);
Pixels ReadMainFramebuffer(const IGfxVector& graphics);

}  // namespace ikit::igfx::testing
