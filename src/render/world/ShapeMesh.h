#pragma once
// Triangle meshes of MeshView's unit shapes, centred on the origin inside [-0.5, 0.5]^3, with
// outward normals and counter-clockwise front faces seen from outside (in the engine's
// left-handed space, where the renderer culls clockwise ones).
//
// A capsule's caps must stay round once the unit shape is stretched to its size, so a capsule
// mesh is made for one ratio of height to diameter; its normals are those of the unit shape
// (the renderer turns them with the inverse transpose, which gives the stretched shape's).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace render {

struct ShapeVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct ShapeMesh {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;
};

ShapeMesh MakeBoxMesh();
ShapeMesh MakeSphereMesh(int slices = 20, int stacks = 12);
ShapeMesh MakeCylinderMesh(int slices = 20);
// `heightOverDiameter` of 1 or less is a ball.
ShapeMesh MakeCapsuleMesh(float heightOverDiameter, int slices = 20, int capStacks = 5);

}  // namespace render
