/*
 * Holds the GLSL 1.10 source text for the renderer's vertex and fragment stages and turns such
 * text into a linked GL program. Each stage is compiled from three strings in order: the header
 * with the version line, an optional block of #define options such as EDGE_AA or GRADIENT_ONLY,
 * and the stage source, so one source yields several program variants. GL2CreateShader creates all
 * three GL names, compiles the vertex stage and then the fragment stage, fixes the two attribute
 * locations and links. It leaves the uniform locations in the record at -1. GL2DeleteShader
 * releases whichever names are nonzero.
 */
#include "graphics/vector/gl2_shader.h"

#include <cstdio>

namespace ikit::igfx {

// The #version line must come before anything else in the concatenated source, which is why the
// header is always the first of the three strings. FRAG_VECTORS (11) has to agree with
// kGL2FragVectors, because the fragment shader sizes its uniform array from it.
const char* const kGL2ShaderHeader =
    "#version 110\n"
    "#define FRAG_VECTORS 11\n";

const char* const kGL2EdgeAAOption = "#define EDGE_AA 1\n";
const char* const kGL2GradientOnlyOption = "#define GRADIENT_ONLY 1\n";

// Maps pixel coordinates to clip space with y flipped. For a viewSize of 800x600, the vertex (0,0)
// lands at (-1,1), the top-left corner, and (800,600) lands at (1,-1). The untransformed position
// is passed on as fpos, so the fragment stage works in pixel space.
const char* const kGL2VertexShader = R"(
uniform vec2 viewSize;
attribute vec2 vertex;
attribute vec2 tcoord;
varying vec2 ftcoord;
varying vec2 fpos;
void main(void) {
  ftcoord = tcoord;
  fpos = vertex;
  gl_Position = vec4(2.0 * vertex.x / viewSize.x - 1.0, 1.0 - 2.0 * vertex.y / viewSize.y, 0.0, 1.0);
}
)";

// Every per-draw parameter arrives in one vec4 array that the macros name: two 3x3 matrices in
// vectors 0-5, colours in 6-7, extents in 8-9, and stroke and type values in 10. For shaderType 0,
// t is the rounded-box distance shifted by half the feather and divided by it. With feather 4, a
// distance of -2 gives t 0 (innerCol), 0 gives 0.5 and 2 gives 1 (outerCol).
const char* const kGL2FragmentShader = R"(
uniform vec4 frag[FRAG_VECTORS];
uniform sampler2D tex;
varying vec2 ftcoord;
varying vec2 fpos;
#define scissorMat mat3(frag[0].xyz, frag[1].xyz, frag[2].xyz)
#define paintMat mat3(frag[3].xyz, frag[4].xyz, frag[5].xyz)
#define innerCol frag[6]
#define outerCol frag[7]
#define scissorExt frag[8].xy
#define scissorScale frag[8].zw
#define extent frag[9].xy
#define radius frag[9].z
#define feather frag[9].w
#define strokeMult frag[10].x
#define strokeThr frag[10].y
#define texType int(frag[10].z)
#define shaderType int(frag[10].w)

float roundedBoxDistance(vec2 q, vec2 halfSize, float r) {
  vec2 d = abs(q) - (halfSize - vec2(r, r));
  return min(max(d.x, d.y), 0.0) + length(max(d, 0.0)) - r;
}

float scissorMask(vec2 p) {
  vec2 s = abs((scissorMat * vec3(p, 1.0)).xy) - scissorExt;
  s = vec2(0.5, 0.5) - s * scissorScale;
  return clamp(s.x, 0.0, 1.0) * clamp(s.y, 0.0, 1.0);
}

// Alpha textures carry coverage in their first channel; straight-alpha RGBA
// is premultiplied here so that blending always sees premultiplied colour.
vec4 texel(vec2 at) {
  vec4 c = texture2D(tex, at);
  if (texType == 1) c = vec4(c.rgb * c.a, c.a);
  if (texType == 2) c = vec4(c.r);
  return c;
}

void main(void) {
  if (shaderType == 2) {
    gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0);
    return;
  }
  float scissor = scissorMask(fpos);
#ifdef EDGE_AA
  float strokeAlpha = min(1.0, (1.0 - abs(2.0 * ftcoord.x - 1.0)) * strokeMult) * min(1.0, ftcoord.y);
  if (strokeAlpha < strokeThr) discard;
#else
  float strokeAlpha = 1.0;
#endif
  vec4 result;
  if (shaderType == 0) {
    vec2 q = (paintMat * vec3(fpos, 1.0)).xy;
    float t = clamp((roundedBoxDistance(q, extent, radius) + feather * 0.5) / feather, 0.0, 1.0);
    result = mix(innerCol, outerCol, t) * strokeAlpha;
  }
#ifndef GRADIENT_ONLY
  else {
    vec2 at = shaderType == 1 ? (paintMat * vec3(fpos, 1.0)).xy / extent : ftcoord;
    result = texel(at) * innerCol * (shaderType == 1 ? strokeAlpha : 1.0);
  }
#endif
  gl_FragColor = result * scissor;
}
)";

namespace {

// Log buffers hold kLogChars characters plus one slot for the terminator.
constexpr int kLogChars = 512;

using GetLogFn = void(APIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Reads at most kLogChars of an object's info log, always terminated.
void ReadLog(GetLogFn getLog, GLuint object, GLchar (&log)[kLogChars + 1])
{
  // length starts at 0, so if the call writes nothing the log is an empty string. The clamp keeps
  // the terminator index within 0..kLogChars whatever length comes back.
  GLsizei length = 0;
  getLog(object, kLogChars, &length, log);
  log[length < 0 ? 0 : (length > kLogChars ? kLogChars : length)] = 0;
}

bool CompileStage(GLuint stage, const char* name, const char* kind, const char* header,
                  const char* options, const char* source)
{
  // A null options pointer becomes an empty string. With null lengths, ShaderSource reads every
  // entry as a NUL-terminated string, so no entry may be null.
  const GLchar* strings[3] = {header, options ? options : "", source};
  gGL.ShaderSource(stage, 3, strings, nullptr);
  gGL.CompileShader(stage);
  GLint ok = 0;
  gGL.GetShaderiv(stage, GL_COMPILE_STATUS, &ok);
  // On failure the stage name is not deleted here; it stays in the caller's record.
  if (ok) return true;
  GLchar log[kLogChars + 1] = {};
  ReadLog(gGL.GetShaderInfoLog, stage, log);
  std::printf("Shader %s/%s error:\n%s\n", name, kind, log);
  return false;
}

}  // namespace

int GL2CreateShader(GL2Shader* shader, const char* name, const char* header, const char* options,
                    const char* vertexSource, const char* fragmentSource)
{
  *shader = GL2Shader{};
  // All three names exist before any compile, so a failure at either compile or at link leaves
  // each of them in the record for GL2DeleteShader.
  shader->program = gGL.CreateProgram();
  shader->vertex = gGL.CreateShader(GL_VERTEX_SHADER);
  shader->fragment = gGL.CreateShader(GL_FRAGMENT_SHADER);
  if (!CompileStage(shader->vertex, name, "vert", header, options, vertexSource)) return 0;
  if (!CompileStage(shader->fragment, name, "frag", header, options, fragmentSource)) return 0;

  gGL.AttachShader(shader->program, shader->vertex);
  gGL.AttachShader(shader->program, shader->fragment);
  // Attribute bindings only take effect when the program is linked, so they must be set before
  // LinkProgram. Draw code can then use indices 0 and 1 without querying.
  gGL.BindAttribLocation(shader->program, 0, "vertex");
  gGL.BindAttribLocation(shader->program, 1, "tcoord");
  gGL.LinkProgram(shader->program);
  GLint ok = 0;
  gGL.GetProgramiv(shader->program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLchar log[kLogChars + 1] = {};
    ReadLog(gGL.GetProgramInfoLog, shader->program, log);
    std::printf("Program %s error:\n%s\n", name, log);
    return 0;
  }
  return 1;
}

void GL2DeleteShader(const GL2Shader& shader)
{
  // Each name is checked against zero, so a record that was only partly filled by a failed
  // GL2CreateShader can be passed in.
  if (shader.program) gGL.DeleteProgram(shader.program);
  if (shader.vertex) gGL.DeleteShader(shader.vertex);
  if (shader.fragment) gGL.DeleteShader(shader.fragment);
}

}  // namespace ikit::igfx
