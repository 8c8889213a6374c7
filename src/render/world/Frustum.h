#pragma once
// What a pass can see: the six planes of a view-projection's clip volume (perspective or
// orthographic), and world boxes tested against them. A box is kept when it may reach inside, so
// a shape half across the screen's edge is drawn, never one that lies wholly outside a plane.
#include <array>

#include <glm/glm.hpp>

namespace render {

// A world-aligned box: centre and half extents.
struct WorldBounds {
  glm::vec3 centre{0.f};
  glm::vec3 half{0.f};

  // The box round the unit shape ([-0.5, 0.5]^3) once `model` has placed it.
  static WorldBounds OfUnitShape(const glm::mat4& model);
};

class Frustum {
 public:
  Frustum() = default;
  // The volume that `viewProjection` maps into clip space's [-1, 1]^3.
  explicit Frustum(const glm::mat4& viewProjection);

  bool MayContain(const WorldBounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(xyz, p) + w >= 0
};

}  // namespace render
