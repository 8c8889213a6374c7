#include "render/world/Frustum.h"

#include <cmath>

namespace render {

WorldBounds WorldBounds::OfUnitShape(const glm::mat4& model) {
  // Each world axis of the box reaches as far as the unit cube's corners go along it.
  WorldBounds b;
  b.centre = glm::vec3(model[3]);
  for (int axis = 0; axis < 3; ++axis)
    b.half[axis] = 0.5f * (std::abs(model[0][axis]) + std::abs(model[1][axis]) + std::abs(model[2][axis]));
  return b;
}

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns): clip x, y, z against w.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    planes_[axis * 2] = row[3] + row[axis];
    planes_[axis * 2 + 1] = row[3] - row[axis];
  }
}

bool Frustum::MayContain(const WorldBounds& box) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = std::abs(n.x) * box.half.x + std::abs(n.y) * box.half.y + std::abs(n.z) * box.half.z;
    if (glm::dot(n, box.centre) + p.w + reach < 0.f) return false;
  }
  return true;
}

}  // namespace render
