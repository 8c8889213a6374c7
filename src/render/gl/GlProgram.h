#pragma once
// A linked shader program and its uniforms by name. Compile and link failures throw
// GlError with the driver's log, so a broken shader stops start-up with one clear line.
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "render/gl/GlApi.h"

namespace render {

class GlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GlProgram {
 public:
  GlProgram() = default;
  // `name` appears in the error text.
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { gl::UseProgram(id_); }
  GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
  void Set(const char* name, int value) const { gl::Uniform1i(Uniform(name), value); }
  void Set(const char* name, float value) const { gl::Uniform1f(Uniform(name), value); }
  void Set(const char* name, const glm::vec3& value) const { gl::Uniform3fv(Uniform(name), 1, &value.x); }
  void Set(const char* name, const glm::vec4& value) const { gl::Uniform4fv(Uniform(name), 1, &value.x); }
  void Set(const char* name, const glm::mat4& value) const {
    gl::UniformMatrix4fv(Uniform(name), 1, GL_FALSE, &value[0][0]);
  }

 private:
  GLuint id_ = 0;
};

}  // namespace render
