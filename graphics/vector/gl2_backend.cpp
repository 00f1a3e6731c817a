/*
 * Builds the OpenGL 2 back end and hands it to the renderer. GL2CreateContext allocates a
 * GL2Backend, fills a VgBackend record with this back end's functions and passes it to VgCreate.
 * The renderer later calls create once, records and flushes each frame, and finally calls destroy.
 * Create compiles the same sources twice, the second time with the gradient-only option, and looks
 * up each program's uniforms. It then makes the vertex buffer and a 1x1 alpha dummy texture.
 * Cancel empties the per-frame arrays but keeps their memory.
 */
#include "graphics/vector/gl2_backend.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace ikit::igfx {
namespace {

GL2Backend* Backend(void* userPtr) { return static_cast<GL2Backend*>(userPtr); }

int CreateProgram(GL2Shader* shader, const char* name, const std::string& options)
{
  // On a failed compile or link this returns 0 before any uniform location is looked up.
  if (!GL2CreateShader(shader, name, kGL2ShaderHeader, options.c_str(), kGL2VertexShader, kGL2FragmentShader))
    return 0;
  shader->viewSizeLocation = gGL.GetUniformLocation(shader->program, "viewSize");
  shader->texLocation = gGL.GetUniformLocation(shader->program, "tex");
  shader->fragLocation = gGL.GetUniformLocation(shader->program, "frag");
  return 1;
}

}  // namespace

void GL2CheckError(const GL2Backend* backend, const char* label)
{
  if (!(backend->flags & kGL2Debug)) return;
  const GLenum error = gGL.GetError();
  // Each check reads and reports a single pending error flag.
  if (error != GL_NO_ERROR) std::printf("Error %08x after %s\n", error, label);
}

int GL2RenderCreate(void* userPtr)
{
  GL2Backend* backend = Backend(userPtr);
  GL2CheckError(backend, "init");
  // Both programs get the same antialias switch, so gradient and image draws shade edges alike.
  const std::string options = (backend->flags & kGL2Antialias) ? kGL2EdgeAAOption : "";
  if (!CreateProgram(&backend->shader, "shader", options)) return 0;
  if (!CreateProgram(&backend->gradientShader, "gradient shader", options + kGL2GradientOnlyOption)) return 0;
  GL2CheckError(backend, "uniform locations");
  gGL.GenBuffers(1, &backend->vertBuf);

  backend->dummyTex = GL2CreateTexture(backend, kVgTextureAlpha, 1, 1, 0, nullptr);
  GL2CheckError(backend, "create done");
  gGL.Finish();
  return 1;
}

// The device pixel ratio is ignored. The view size reaches the viewSize uniform only at the next
// flush.
void GL2Viewport(void* userPtr, float width, float height, float)
{
  GL2Backend* backend = Backend(userPtr);
  backend->view[0] = width;
  backend->view[1] = height;
}

void GL2Cancel(void* userPtr)
{
  GL2Backend* backend = Backend(userPtr);
  // Only the counts are reset. The arrays keep their capacity for the next frame's recording.
  backend->ncalls = 0;
  backend->npaths = 0;
  backend->nverts = 0;
  backend->nuniforms = 0;
}

void GL2RenderDelete(void* userPtr)
{
  GL2Backend* backend = Backend(userPtr);
  // A null back end is a no-op.
  if (!backend) return;
  GL2DeleteShader(backend->shader);
  GL2DeleteShader(backend->gradientShader);
  if (backend->vertBuf) gGL.DeleteBuffers(1, &backend->vertBuf);
  for (int i = 0; i < backend->ntextures; ++i)
    if (backend->textures[i].tex) gGL.DeleteTextures(1, &backend->textures[i].tex);
  // The frame arrays are released with std::free, while the back end itself, made with new in
  // GL2CreateContext, is released with delete.
  std::free(backend->textures);
  std::free(backend->calls);
  std::free(backend->paths);
  std::free(backend->verts);
  std::free(backend->uniforms);
  delete backend;
}

VgContext* GL2CreateContext(int flags)
{
  // With nothrow, running out of memory returns null instead of throwing.
  auto* backend = new (std::nothrow) GL2Backend{};
  if (!backend) return nullptr;
  backend->flags = flags;
  VgBackend record = {};
  record.userPtr = backend;
  record.edgeAntiAlias = (flags & kGL2Antialias) ? 1 : 0;
  record.create = GL2RenderCreate;
  record.createTexture = GL2CreateTexture;
  record.deleteTexture = GL2DeleteTexture;
  record.updateTexture = GL2UpdateTexture;
  record.textureSize = GL2TextureSize;
  record.viewport = GL2Viewport;
  record.cancel = GL2Cancel;
  record.flush = GL2RenderFlush;
  record.fill = GL2RenderFill;
  record.stroke = GL2RenderStroke;
  record.triangles = GL2RenderTriangles;
  record.destroy = GL2RenderDelete;
  return VgCreate(record);
}

}  // namespace ikit::igfx
