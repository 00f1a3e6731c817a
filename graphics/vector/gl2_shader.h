#pragma once
// The renderer's shader programs: their GLSL sources and how they are
// compiled and linked. UI thread, with the GL context current.

#include "graphics/vector/gl_functions.h"

namespace ikit::igfx {

// GL names of the program and its two stages, and the uniforms every draw sets.
struct GL2Shader {
  GLuint program = 0;
  GLuint fragment = 0;
  GLuint vertex = 0;
  GLint viewSizeLocation = -1;
  GLint texLocation = -1;
  GLint fragLocation = -1;
};

// Number of 4-float vectors in the "frag" uniform array.
constexpr int kGL2FragVectors = 11;

extern const char* const kGL2ShaderHeader;
extern const char* const kGL2EdgeAAOption;
// Leaves out the image paths: the program for gradient and stencil draws, which
// then never pay for a texture fetch (a software rasteriser runs both sides of
// a branch).
extern const char* const kGL2GradientOnlyOption;
extern const char* const kGL2VertexShader;
extern const char* const kGL2FragmentShader;

// Compiles both stages (each from header, options, source), binds "vertex" to
// attribute 0 and "tcoord" to 1 and links. On failure prints the stage's or the
// program's log and returns 0; the names made so far stay in the record so that
// GL2DeleteShader releases them.
int GL2CreateShader(GL2Shader* shader, const char* name, const char* header, const char* options,
                    const char* vertexSource, const char* fragmentSource);

// Deletes the program and its stages, whichever of them were made.
void GL2DeleteShader(const GL2Shader& shader);

}  // namespace ikit::igfx
