/*
 * Builds a program from two shader sources and owns its GL name until destruction or a move. The
 * constructor compiles both stages, links them and drops the shader objects, throwing with the
 * driver's log if a step fails. An id of 0 means no program is owned. The GL functions must be
 * loaded and a context current throughout, destruction included.
 */
#include "render/gl/GlProgram.h"

#include <utility>
#include <vector>

namespace render {

namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = gl::CreateShader(stage);
  const char* text = source.data();
  // The length is passed because a string_view need not end in a null.
  const GLint length = static_cast<GLint>(source.size());
  gl::ShaderSource(shader, 1, &text, &length);
  gl::CompileShader(shader);
  GLint ok = GL_FALSE;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint logLength = 0;
  gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  // At least one zero byte, so an empty log still reads as a valid string.
  std::vector<char> log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
  gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl::DeleteShader(shader);
  throw GlError("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                " shader does not compile: " + std::string(log.data()));
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  // The destructor does not run when a constructor throws, so the vertex shader is released here.
  try {
    fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    gl::DeleteShader(vs);
    throw;
  }
  id_ = gl::CreateProgram();
  gl::AttachShader(id_, vs);
  gl::AttachShader(id_, fs);
  gl::LinkProgram(id_);
  // Attached shaders are only marked for deletion and go when the program does.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return;
  GLint logLength = 0;
  gl::GetProgramiv(id_, GL_INFO_LOG_LENGTH, &logLength);
  std::vector<char> log(static_cast<std::size_t>(std::max(logLength, 1)), '\0');
  gl::GetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
  gl::DeleteProgram(id_);
  id_ = 0;
  throw GlError("the " + std::string(name) + " shaders do not link: " + std::string(log.data()));
}

GlProgram::~GlProgram() {
  if (id_) gl::DeleteProgram(id_);
}

// Leaves the source at 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check, self-assignment would delete the program it is meant to keep.
  if (this != &other) {
    if (id_) gl::DeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace render
