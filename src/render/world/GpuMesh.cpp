/*
 * Puts one shape's geometry into static GL buffers and records its vertex layout in a vertex
 * array. The mesh owns those three objects but only borrows the instance buffer, which all its
 * instanced draws read. Each draw takes two steps: BindInstances selects the first record, then
 * Draw issues the count. A GL context must be current throughout, destruction included.
 */
#include "render/world/GpuMesh.h"

#include "render/world/WorldSnapshot.h"

namespace render {

namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const ShapeMesh& mesh, GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vertices_);
  gl::GenBuffers(1, &indices_);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vertices_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), Offset(offsetof(ShapeVertex, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), Offset(offsetof(ShapeVertex, normal)));
  // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
  // bound.
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
  indexCount_ = static_cast<GLsizei>(mesh.indices.size());
  for (GLuint a = 2; a <= 9; ++a) {
    gl::EnableVertexAttribArray(a);
    // Divisor 1 advances these attributes once per instance instead of once per vertex.
    gl::VertexAttribDivisor(a, 1);
  }
  BindInstances(0);
  gl::BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  gl::DeleteBuffers(1, &indices_);
  gl::DeleteBuffers(1, &vertices_);
  gl::DeleteVertexArrays(1, &vao_);
}

void GpuMesh::BindInstances(std::size_t firstInstance) const {
  gl::BindVertexArray(vao_);
  // VertexAttribPointer captures the buffer bound at this moment, so this bind must come before
  // the calls below.
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t base = firstInstance * sizeof(ShapeInstance);
  constexpr GLsizei stride = sizeof(ShapeInstance);
  for (GLuint column = 0; column < 4; ++column)
    gl::VertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(ShapeInstance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    gl::VertexAttribPointer(6 + column, 3, GL_FLOAT, GL_FALSE, stride,
                            Offset(base + offsetof(ShapeInstance, normal) + column * sizeof(glm::vec3)));
  gl::VertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(ShapeInstance, color)));
}

void GpuMesh::Draw(std::size_t instances) const {
  // Relies on the vertex array left bound by BindInstances; the run's start lives in its attribute
  // offsets.
  gl::DrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances));
}

}  // namespace render
