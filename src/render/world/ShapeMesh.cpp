#include "render/world/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Adds the triangle a, b, c facing away from the shape's centre, whatever order it came in:
// the winding rule of the whole file in one place.
void AddOutward(ShapeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const glm::vec3 pa = mesh.vertices[a].position, pb = mesh.vertices[b].position, pc = mesh.vertices[c].position;
  const glm::vec3 facing = glm::cross(pb - pa, pc - pa);
  const glm::vec3 outward = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  // Left-handed space: a triangle whose (b - a) x (c - a) points out is clockwise seen from outside.
  if (glm::dot(facing, outward) > 0.f) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(ShapeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddOutward(mesh, a, b, c);
  AddOutward(mesh, a, c, d);
}

std::uint32_t AddVertex(ShapeMesh& mesh, glm::vec3 position, glm::vec3 normal) {
  mesh.vertices.push_back({position, glm::normalize(normal)});
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A surface of revolution round Y from a profile of (radius, y, normal radius, normal y) rows,
// bottom to top; the first and last rows may have radius 0 (poles).
struct ProfilePoint {
  float radius, y, normalRadius, normalY;
};

void AddRevolution(ShapeMesh& mesh, const std::vector<ProfilePoint>& profile, int slices) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s <= slices; ++s) {
      const float angle = kTau * static_cast<float>(s) / static_cast<float>(slices);
      const float c = std::cos(angle), sn = std::sin(angle);
      AddVertex(mesh, {p.radius * c, p.y, p.radius * sn}, {p.normalRadius * c, p.normalY, p.normalRadius * sn});
    }
  const auto row = static_cast<std::uint32_t>(slices + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(slices); ++s) {
      const std::uint32_t a = first + r * row + s, b = a + 1, c = a + row + 1, d = a + row;
      if (profile[r].radius == 0.f)
        AddOutward(mesh, a, c, d);
      else if (profile[r + 1].radius == 0.f)
        AddOutward(mesh, a, b, c);
      else
        AddQuad(mesh, a, b, c, d);
    }
}

void AddDisc(ShapeMesh& mesh, float y, float normalY, int slices) {
  const std::uint32_t centre = AddVertex(mesh, {0.f, y, 0.f}, {0.f, normalY, 0.f});
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int s = 0; s < slices; ++s) {
    const float angle = kTau * static_cast<float>(s) / static_cast<float>(slices);
    AddVertex(mesh, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, {0.f, normalY, 0.f});
  }
  for (int s = 0; s < slices; ++s)
    AddOutward(mesh, centre, first + static_cast<std::uint32_t>(s),
               first + static_cast<std::uint32_t>((s + 1) % slices));
}

}  // namespace

ShapeMesh MakeBoxMesh() {
  ShapeMesh mesh;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      glm::vec3 normal(0.f);
      normal[axis] = side;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::uint32_t corner[4];
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.f);
        p[axis] = 0.5f * side;
        p[u] = (k == 0 || k == 3) ? -0.5f : 0.5f;
        p[v] = (k < 2) ? -0.5f : 0.5f;
        corner[k] = AddVertex(mesh, p, normal);
      }
      AddQuad(mesh, corner[0], corner[1], corner[2], corner[3]);
    }
  return mesh;
}

ShapeMesh MakeSphereMesh(int slices, int stacks) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= stacks; ++i) {
    const float phi = std::numbers::pi_v<float> * (static_cast<float>(i) / static_cast<float>(stacks) - 0.5f);
    const float r = i == 0 || i == stacks ? 0.f : std::cos(phi);
    profile.push_back({0.5f * r, 0.5f * std::sin(phi), r, std::sin(phi)});
  }
  ShapeMesh mesh;
  AddRevolution(mesh, profile, slices);
  return mesh;
}

ShapeMesh MakeCylinderMesh(int slices) {
  ShapeMesh mesh;
  AddRevolution(mesh, {{0.5f, -0.5f, 1.f, 0.f}, {0.5f, 0.5f, 1.f, 0.f}}, slices);
  AddDisc(mesh, -0.5f, -1.f, slices);
  AddDisc(mesh, 0.5f, 1.f, slices);
  return mesh;
}

ShapeMesh MakeCapsuleMesh(float heightOverDiameter, int slices, int capStacks) {
  if (!(heightOverDiameter > 1.f)) return MakeSphereMesh(slices, capStacks * 2 + 2);
  const float ratio = heightOverDiameter;
  // In unit space the caps are 0.5 / ratio tall; stretched by (d, h, d) they are half-balls.
  const float cap = 0.5f / ratio;
  const float coreTop = 0.5f - cap;
  std::vector<ProfilePoint> profile;
  const auto capRow = [&](float phi, float centre) {
    const float r = std::cos(phi), y = std::sin(phi);
    // The unit shape's normal: the ball's normal squeezed by the stretch (y grows ratio times).
    const glm::vec2 n = glm::normalize(glm::vec2(r, y * ratio));
    profile.push_back({std::abs(r) < 1e-6f ? 0.f : 0.5f * r, centre + cap * y, n.x, n.y});
  };
  for (int i = 0; i <= capStacks; ++i)
    capRow(std::numbers::pi_v<float> * 0.5f * (static_cast<float>(i) / static_cast<float>(capStacks) - 1.f), -coreTop);
  for (int i = 0; i <= capStacks; ++i)
    capRow(std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(capStacks), coreTop);
  ShapeMesh mesh;
  AddRevolution(mesh, profile, slices);
  return mesh;
}

}  // namespace render
