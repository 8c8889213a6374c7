#pragma once
// The one place that picks the OpenGL header: OpenGL ES 3.0 in a web page (WebGL 2 is ES 3.0),
// the desktop's OpenGL 3.3 core natively. FARM_GL_ES is 1 on ES, for the few lines that differ.
#ifdef __EMSCRIPTEN__
#define FARM_GL_ES 1
#include <GLES3/gl3.h>
#else
#define FARM_GL_ES 0
#include <GL/glcorearb.h>
#endif

// The first lines of every shader: its language version and, on ES, the precisions that GLSL ES
// leaves unset (float in fragment shaders, shadow samplers everywhere). String literals, so a
// shader's source begins with it by adjacency: FARM_GLSL_PROLOGUE R"(...)".
#if FARM_GL_ES
#define FARM_GLSL_VERSION "#version 300 es\n"
#define FARM_GLSL_PROLOGUE                                                                              \
  FARM_GLSL_VERSION "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
#else
#define FARM_GLSL_VERSION "#version 330 core\n"
#define FARM_GLSL_PROLOGUE FARM_GLSL_VERSION
#endif
