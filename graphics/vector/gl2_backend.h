#pragma once
// The renderer's OpenGL 2 back end. During a frame it only records: each draw
// becomes a call with its vertices copied into one frame-wide array and its
// paint turned into a uniform record; flush uploads the vertices once and
// replays the calls with one program, concave fills through the stencil.
// Textures of images and font atlases live here under image ids.
// UI thread only, with the window's GL context current.

#include "graphics/vector/gl2_shader.h"
#include "graphics/vector/gl_functions.h"
#include "graphics/vector/vg_backend.h"
#include "graphics/vector/vg_context.h"

namespace ikit::igfx {

enum GL2Flags : int {
  kGL2Antialias = 1,       // the shader gets the edge-antialias switch
  kGL2StencilStrokes = 2,  // strokes cover each pixel once where they overlap themselves
  kGL2Debug = 4,           // print GL errors after the main steps
};

enum GL2CallType : int {
  kGL2None = 0,
  kGL2Fill = 1,
  kGL2ConvexFill = 2,
  kGL2Stroke = 3,
  kGL2Triangles = 4,
};

struct GL2Texture {
  int id;  // image id, 0 = free slot
  GLuint tex;
  int width, height;
  int type;   // VgTextureType
  int flags;  // VgImageFlags
};

struct GL2Call {
  int type;  // GL2CallType
  int image;
  int pathOffset, pathCount;
  int triangleOffset, triangleCount;
  int uniformOffset;
  GLenum blendFunc[4];  // source RGB, destination RGB, source alpha, destination alpha
};

struct GL2Path {
  int fillOffset, fillCount;
  int strokeOffset, strokeCount;
};

// Shader types and texture types of a uniform record.
enum GL2ShaderType : int { kGL2Gradient = 0, kGL2Image = 1, kGL2StencilOnly = 2, kGL2TexturedTriangles = 3 };
enum GL2TexType : int { kGL2TexPremultiplied = 0, kGL2TexStraight = 1, kGL2TexAlpha = 2 };

// The "frag" uniform array of one draw.
struct GL2FragUniforms {
  float scissorMat[12];  // three columns, each padded with 0
  float paintMat[12];
  float innerCol[4];  // premultiplied
  float outerCol[4];
  float scissorExt[2];
  float scissorScale[2];
  float extent[2];
  float radius;
  float feather;
  float strokeMult;
  float strokeThr;
  float texType;
  float type;
};
static_assert(sizeof(GL2FragUniforms) == kGL2FragVectors * 4 * sizeof(float));

struct GL2Backend {
  GL2Shader shader;          // every paint
  GL2Shader gradientShader;  // gradient and stencil draws only
  GL2Texture* textures = nullptr;
  float view[2] = {};
  int ntextures = 0;
  int ctextures = 0;
  int textureId = 0;  // last id given out; ids count up from 1 and are never reused
  GLuint vertBuf = 0;
  int flags = 0;

  GL2Call* calls = nullptr;
  int ccalls = 0;
  int ncalls = 0;
  GL2Path* paths = nullptr;
  int cpaths = 0;
  int npaths = 0;
  VgVertex* verts = nullptr;
  int cverts = 0;
  int nverts = 0;
  GL2FragUniforms* uniforms = nullptr;
  int cuniforms = 0;
  int nuniforms = 0;

  // GL state last set, so that flush skips redundant changes.
  const GL2Shader* program = nullptr;
  GLuint boundTexture = 0;
  GLuint stencilMask = 0;
  GLenum stencilFunc = 0;
  GLint stencilFuncRef = 0;
  GLuint stencilFuncMask = 0;
  GLenum blendFunc[4] = {};

  int dummyTex = 0;  // 1 x 1 alpha texture bound when a draw has no image
};

// The twelve back-end operations, with the GL2Backend as user pointer.
int GL2RenderCreate(void* userPtr);
int GL2CreateTexture(void* userPtr, int type, int width, int height, int imageFlags,
                     const uint8_t* pixels);
int GL2DeleteTexture(void* userPtr, int image);
int GL2UpdateTexture(void* userPtr, int image, int x, int y, int width, int height,
                     const uint8_t* pixels);
int GL2TextureSize(void* userPtr, int image, int* width, int* height);
void GL2Viewport(void* userPtr, float width, float height, float devicePixelRatio);
void GL2Cancel(void* userPtr);
void GL2RenderFlush(void* userPtr);
void GL2RenderFill(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                   const VgScissorState* scissor, float fringe, const float* bounds,
                   const VgPath* paths, int npaths);
void GL2RenderStroke(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                     const VgScissorState* scissor, float fringe, float strokeWidth,
                     const VgPath* paths, int npaths);
void GL2RenderTriangles(void* userPtr, const VgPaint* paint, VgCompositeOperation op,
                        const VgScissorState* scissor, const VgVertex* verts, int nverts,
                        float fringe);
void GL2RenderDelete(void* userPtr);

// A renderer context drawing through a new OpenGL 2 back end with these flags
// (the editor uses kGL2Antialias), or null; the back end goes with the context.
VgContext* GL2CreateContext(int flags);

// The texture of an image id, or null (0 is never an image).
GL2Texture* GL2FindTexture(GL2Backend* backend, int image);

// Fills a uniform record for a paint; 0 when the paint names an unknown image.
int GL2ConvertPaint(GL2Backend* backend, GL2FragUniforms* frag, const VgPaint* paint,
                    const VgScissorState* scissor, float width, float fringe, float strokeThr);

// The GL blend factors of a composite operation, source-over when any code is
// not a single known factor.
void GL2BlendFactors(VgCompositeOperation op, GLenum out[4]);

// With kGL2Debug, prints a pending GL error with the step's label.
void GL2CheckError(const GL2Backend* backend, const char* label);

}  // namespace ikit::igfx
