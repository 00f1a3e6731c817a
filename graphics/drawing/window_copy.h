#pragma once
// How a finished frame reaches the window: the main framebuffer copied pixel
// for pixel over the window's framebuffer. A framebuffer blit is the cheap
// road; a window whose pixel format is multisampled (a driver's control panel
// can force that) refuses a blit from a single-sampled framebuffer, so there
// the same pixels are drawn as a textured rectangle. UI thread only, with the
// window's GL context current.

#include "graphics/vector/gl2_shader.h"

namespace ikit::igfx {

struct LayerFramebuffer;

class WindowCopy {
public:
  // Picks the road for the context current now: the textured rectangle when the
  // window's framebuffer is multisampled. Forgets the names of an earlier context.
  void Start();
  // The source's width x height pixels from its origin onto the window's, which
  // is left bound. The first blit on a context is checked: when it fails, the
  // textured rectangle takes over at once and for good.
  void Copy(const LayerFramebuffer& source, int width, int height);
  // Deletes the textured road's GL objects (the context must be current).
  void Release();

  // The textured road on its own (the drawing benchmark times it beside the
  // blit); draws nothing when its program cannot be made.
  void DrawTextured(const LayerFramebuffer& source, int width, int height);

private:
  // Makes the program and the triangle on first use; false when that failed.
  bool MakeProgram();

  bool textured_ = false;
  bool blitChecked_ = false;  // the first blit on this context went through
  bool programTried_ = false;
  GL2Shader shader_;
  GLuint triangle_ = 0;
};

}  // namespace ikit::igfx
