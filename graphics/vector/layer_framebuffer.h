#pragma once
// Off-screen framebuffers: a renderer image as colour attachment with a
// stencil renderbuffer, used for the editor's main frame and for layers.
// UI thread only, with the window's GL context current.

#include "graphics/vector/gl_functions.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

struct LayerFramebuffer {
  VgContext* ctx;
  GLuint fbo;
  GLuint rbo;
  GLuint texture;
  int image;  // -1 when none
};

// A framebuffer of width x height on a new image (stored bottom-up, so it carries
// the flip-y flag, and premultiplied), cleared to transparent with stencil 0.
// Null for a non-positive size, when the image cannot be made or when neither
// stencil format completes it. The context's back end must be the OpenGL 2 one.
LayerFramebuffer* CreateLayerFramebuffer(VgContext* ctx, int width, int height, int imageFlags);

// Binds its framebuffer, or for null the one that was bound on the first call
// in the process (the window's).
void BindLayerFramebuffer(const LayerFramebuffer* framebuffer);

// Copies the framebuffer's width x height pixels from its origin onto the
// window's framebuffer, pixel for pixel (no shading pass, unlike drawing it as
// a textured rectangle), and leaves the window's bound.
void BlitLayerFramebuffer(const LayerFramebuffer& source, int width, int height);

// Deletes the GL objects and the image; null does nothing.
void DeleteLayerFramebuffer(LayerFramebuffer* framebuffer);

}  // namespace ikit::igfx
