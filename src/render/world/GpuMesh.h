#pragma once
// A shape mesh on the GPU with room for per-instance data: the vertex array binds the mesh's
// positions and normals (attributes 0 and 1) and, through BindInstances, a run of ShapeInstance
// records from the instance buffer (model matrix 2-5, normal matrix 6-8, colour 9).
#include <cstddef>

#include "render/gl/GlApi.h"
#include "render/world/ShapeMesh.h"

namespace render {

class GpuMesh {
 public:
  GpuMesh(const ShapeMesh& mesh, GLuint instanceBuffer);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Binds the vertex array with its instance attributes starting `firstInstance` records into the
  // instance buffer.
  void BindInstances(std::size_t firstInstance) const;
  void Draw(std::size_t instances) const;
  std::size_t triangles() const { return static_cast<std::size_t>(indexCount_) / 3; }

 private:
  GLuint vao_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  GLuint instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace render
