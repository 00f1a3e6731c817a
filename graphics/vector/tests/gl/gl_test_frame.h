#pragma once
// A renderer context on the OpenGL 2 back end drawing into a 64 x 64
// transparent LayerFramebuffer at ratio 1, and the pixels read back from it.
// Test thread only.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/vector/gl2_backend.h"
#include "graphics/vector/layer_framebuffer.h"

namespace ikit::igfx::testing {

inline constexpr int kFrameSize = 64;

// RGBA bytes (premultiplied, as blended) and stencil values, top row first.
struct FramePixels {
  std::vector<uint8_t> rgba;
  std::vector<uint8_t> stencil;

  const uint8_t* At(int x, int y) const { return &rgba[(y * kFrameSize + x) * 4]; }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
  int Stencil(int x, int y) const { return stencil[y * kFrameSize + x]; }
  // Pixels whose alpha equals the value.
  int CountAlpha(int value) const;
};

class GLFrameTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a framebuffer of the frame's size and starts drawing into it.
  LayerFramebuffer* BeginTarget();
  // Starts a new frame on the cleared current target.
  void NextFrame();
  // Renders what is queued and reads the current target back.
  FramePixels EndFrame();

  VgContext* ctx = nullptr;
  LayerFramebuffer* target = nullptr;
};

// Reads the bound framebuffer (rows come bottom-up from GL).
FramePixels ReadFrame();

}  // namespace ikit::igfx::testing
