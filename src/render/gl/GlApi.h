#pragma once
// The OpenGL 3.3 core / OpenGL ES 3.0 functions the renderer calls (the calls both have), resolved
// once from the context that the window made current (SDL_GL_GetProcAddress); in a web page they
// are WebGL's own, bound when the program is linked.
//
// Why our own short list rather than a loader library: SDL already knows how to find the entry
// points of the context it created, the renderer needs a few dozen of them, and naming them here
// lets a context without one of them fail with one clear line at start-up instead of a crash at
// the first draw. The names live in namespace render::gl, so they never meet <GL/gl.h>'s.
#include "render/gl/GlHeader.h"

#include <string>

namespace render::gl {

#define FARM_GL_FUNCTIONS(X)                                             \
  X(PFNGLGETSTRINGPROC, GetString)                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                   \
  X(PFNGLGETERRORPROC, GetError)                                         \
  X(PFNGLVIEWPORTPROC, Viewport)                                         \
  X(PFNGLSCISSORPROC, Scissor)                                           \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                     \
  X(PFNGLCLEARPROC, Clear)                                               \
  X(PFNGLENABLEPROC, Enable)                                             \
  X(PFNGLDISABLEPROC, Disable)                                           \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                       \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                       \
  X(PFNGLCULLFACEPROC, CullFace)                                         \
  X(PFNGLFRONTFACEPROC, FrontFace)                                       \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                       \
  X(PFNGLBLENDEQUATIONPROC, BlendEquation)                               \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                               \
  X(PFNGLCOLORMASKPROC, ColorMask)                                       \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                     \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                   \
  X(PFNGLFINISHPROC, Finish)                                             \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                           \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                           \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                     \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                     \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                     \
  X(PFNGLBUFFERDATAPROC, BufferData)                                     \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                               \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                               \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                   \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)           \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                   \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                     \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                 \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)               \
  X(PFNGLCREATESHADERPROC, CreateShader)                                 \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                 \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                               \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                   \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                         \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                 \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                               \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                 \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                     \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                   \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                 \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                       \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                               \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                     \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                     \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                       \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                       \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                     \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                     \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                         \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                   \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                   \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                               \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                     \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                               \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                             \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                           \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                           \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                 \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)             \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                     \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                   \
  X(PFNGLREADBUFFERPROC, ReadBuffer)

#define FARM_GL_DECLARE(type, name) extern type name;
FARM_GL_FUNCTIONS(FARM_GL_DECLARE)
#undef FARM_GL_DECLARE

// The colour buffer a framebuffer draws into (GL_NONE for a depth-only pass). ES has only the
// plural call; for one buffer it does the same on desktop GL.
inline void DrawBuffer(GLenum buffer) { DrawBuffers(1, &buffer); }

// Resolves every function through `lookup` (SDL_GL_GetProcAddress in the game; unused in a page,
// where the functions are linked). Returns the name of the first one the context lacks, or an
// empty text when all are there.
using ProcLookup = void* (*)(const char* name);
std::string Load(ProcLookup lookup);

}  // namespace render::gl
