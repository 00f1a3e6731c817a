/*
 * Declares an X-macro list of the GL entry points the program calls and expands it into a struct
 * of function pointers plus one inline global instance. Each entry gives the return type, the name
 * without its prefix, the parameter list and the argument list. Every pointer starts null, so the
 * loader must fill the table before any GL call is made. The argument-list column is unused by the
 * struct expansion; it lets another expansion of the same list forward each call, such as a
 * wrapper that logs and then calls through the table. Adding a function means adding one X line
 * here, and the struct picks it up with no other edit.
 */
#pragma once
// The OpenGL entry points the renderer and the editor window call, as one table
// of pointers filled at run time by the platform loader once a context is
// current. Everything GL goes through this table (OpenGL 1.1 names too), so a
// single list names what the program needs and a test can wrap every call.
// UI thread only, with the window's GL context current.

#include <windows.h>

#include <GL/gl.h>
#include <GL/glext.h>

namespace ikit::igfx {

// X(return type, name without the "gl" prefix, parameter list, argument list)
#define IKIT_GL_FUNCTIONS(X)                                                                      \
  X(void, ActiveTexture, (GLenum texture), (texture))                                             \
  X(void, AttachShader, (GLuint program, GLuint shader), (program, shader))                       \
  X(void, BindAttribLocation, (GLuint program, GLuint index, const GLchar* name),                 \
    (program, index, name))                                                                       \
  X(void, BindBuffer, (GLenum target, GLuint buffer), (target, buffer))                           \
  X(void, BindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))            \
  X(void, BindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))         \
  X(void, BindTexture, (GLenum target, GLuint texture), (target, texture))                        \
  X(void, BlendFuncSeparate, (GLenum srcRGB, GLenum dstRGB, GLenum srcAlpha, GLenum dstAlpha),    \
    (srcRGB, dstRGB, srcAlpha, dstAlpha))                                                         \
  X(void, BlitFramebuffer,                                                                        \
    (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,      \
     GLbitfield mask, GLenum filter),                                                             \
    (sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter))                                       \
  X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),           \
    (target, size, data, usage))                                                                  \
  X(GLenum, CheckFramebufferStatus, (GLenum target), (target))                                    \
  X(void, Clear, (GLbitfield mask), (mask))                                                       \
  X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))                 \
  X(void, ClearStencil, (GLint s), (s))                                                           \
  X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))          \
  X(void, CompileShader, (GLuint shader), (shader))                                               \
  X(GLuint, CreateProgram, (), ())                                                                \
  X(GLuint, CreateShader, (GLenum type), (type))                                                  \
  X(void, CullFace, (GLenum mode), (mode))                                                        \
  X(void, DeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))                        \
  X(void, DeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))         \
  X(void, DeleteProgram, (GLuint program), (program))                                             \
  X(void, DeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))      \
  X(void, DeleteShader, (GLuint shader), (shader))                                                \
  X(void, DeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))                     \
  X(void, Disable, (GLenum cap), (cap))                                                           \
  X(void, DisableVertexAttribArray, (GLuint index), (index))                                      \
  X(void, DrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))            \
  X(void, Enable, (GLenum cap), (cap))                                                            \
  X(void, EnableVertexAttribArray, (GLuint index), (index))                                       \
  X(void, Finish, (), ())                                                                         \
  X(void, FramebufferRenderbuffer,                                                                \
    (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),           \
    (target, attachment, renderbuffertarget, renderbuffer))                                       \
  X(void, FramebufferTexture2D,                                                                   \
    (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),            \
    (target, attachment, textarget, texture, level))                                              \
  X(void, FrontFace, (GLenum mode), (mode))                                                       \
  X(void, GenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))                                 \
  X(void, GenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))                  \
  X(void, GenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))               \
  X(void, GenTextures, (GLsizei n, GLuint* textures), (n, textures))                              \
  X(GLenum, GetError, (), ())                                                                     \
  X(void, GetIntegerv, (GLenum pname, GLint* data), (pname, data))                                \
  X(void, GetProgramInfoLog, (GLuint program, GLsizei size, GLsizei* length, GLchar* log),        \
    (program, size, length, log))                                                                 \
  X(void, GetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))  \
  X(void, GetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei* length, GLchar* log),          \
    (shader, size, length, log))                                                                  \
  X(void, GetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))     \
  X(const GLubyte*, GetString, (GLenum name), (name))                                             \
  X(GLint, GetUniformLocation, (GLuint program, const GLchar* name), (program, name))             \
  X(void, LinkProgram, (GLuint program), (program))                                               \
  X(void, PixelStorei, (GLenum pname, GLint param), (pname, param))                               \
  X(void, ReadPixels,                                                                             \
    (GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels),           \
    (x, y, w, h, format, type, pixels))                                                           \
  X(void, RenderbufferStorage, (GLenum target, GLenum format, GLsizei w, GLsizei h),              \
    (target, format, w, h))                                                                       \
  X(void, ShaderSource,                                                                           \
    (GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths),           \
    (shader, count, strings, lengths))                                                            \
  X(void, StencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))                  \
  X(void, StencilMask, (GLuint mask), (mask))                                                     \
  X(void, StencilOp, (GLenum sfail, GLenum dpfail, GLenum dppass), (sfail, dpfail, dppass))       \
  X(void, StencilOpSeparate, (GLenum face, GLenum sfail, GLenum dpfail, GLenum dppass),           \
    (face, sfail, dpfail, dppass))                                                                \
  X(void, TexImage2D,                                                                             \
    (GLenum target, GLint level, GLint internalformat, GLsizei w, GLsizei h, GLint border,        \
     GLenum format, GLenum type, const void* pixels),                                             \
    (target, level, internalformat, w, h, border, format, type, pixels))                          \
  X(void, TexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))      \
  X(void, TexSubImage2D,                                                                          \
    (GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format,           \
     GLenum type, const void* pixels),                                                            \
    (target, level, x, y, w, h, format, type, pixels))                                            \
  X(void, Uniform1i, (GLint location, GLint v0), (location, v0))                                  \
  X(void, Uniform2fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v))    \
  X(void, Uniform4fv, (GLint location, GLsizei count, const GLfloat* v), (location, count, v))    \
  X(void, UseProgram, (GLuint program), (program))                                                \
  X(void, VertexAttribPointer,                                                                    \
    (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,                 \
     const void* pointer),                                                                        \
    (index, size, type, normalized, stride, pointer))                                             \
  X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))

// There is one member per X entry, in list order. Each member name is the GL name without its gl
// prefix, so gGL.BindTexture stands for glBindTexture.
struct GLFunctions {
// Expands one entry to a pointer with the APIENTRY calling convention and a null default. X(void,
// Clear, (GLbitfield mask), (mask)) becomes void(APIENTRY* Clear)(GLbitfield mask) = nullptr;, and
// the args column is dropped.
#define IKIT_GL_POINTER(ret, name, params, args) ret(APIENTRY* name) params = nullptr;
  // Applying the macro to the whole list yields every member. The #undef that follows keeps the
  // helper name from reaching files that include this header.
  IKIT_GL_FUNCTIONS(IKIT_GL_POINTER)
#undef IKIT_GL_POINTER
};

// The one table of the process; the loader fills it, everything GL reads it.
inline GLFunctions gGL;

}  // namespace ikit::igfx
