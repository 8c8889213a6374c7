// The unit shapes the world is drawn with: closed surfaces inside the unit box, wound so the
// renderer's back-face culling keeps the outside, with normals pointing out.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "render/world/ShapeMesh.h"

namespace {

using render::ShapeMesh;

struct Case {
  const char* name;
  ShapeMesh mesh;
};

std::vector<Case> Cases() {
  return {{"box", render::MakeBoxMesh()},
          {"sphere", render::MakeSphereMesh()},
          {"cylinder", render::MakeCylinderMesh()},
          {"capsule 1:3", render::MakeCapsuleMesh(3.f)},
          {"capsule 1:1.2", render::MakeCapsuleMesh(1.2f)},
          {"capsule shorter than wide", render::MakeCapsuleMesh(0.5f)},
          // The coarse meshes of small shapes.
          {"sphere 10 x 6", render::MakeSphereMesh(10, 6)},
          {"sphere 6 x 4", render::MakeSphereMesh(6, 4)},
          {"cylinder 6", render::MakeCylinderMesh(6)},
          {"capsule 1:3, 6 slices, 1 cap stack", render::MakeCapsuleMesh(3.f, 6, 1)},
          {"capsule 1:3, 10 slices, 2 cap stacks", render::MakeCapsuleMesh(3.f, 10, 2)}};
}

// Positions shared by several vertices (seams, flat faces) count as one point.
std::pair<int, int> Key(const glm::vec3& p) {
  return {static_cast<int>(std::lround(p.x * 1e4f)) * 100000 + static_cast<int>(std::lround(p.y * 1e4f)),
          static_cast<int>(std::lround(p.z * 1e4f))};
}

TEST(ShapeMeshTest, EveryShapeIsClosedFitsTheUnitBoxAndFacesOut) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ShapeMesh& m = c.mesh;
    ASSERT_EQ(m.indices.size() % 3, 0u);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
    }
    EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
    EXPECT_NEAR(hi.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 0.5f, 1e-3f);
    EXPECT_GE(lo.x, -0.5f - 1e-4f);

    // Closed: every edge between two points is crossed once each way.
    std::map<std::pair<std::pair<int, int>, std::pair<int, int>>, int> edges;
    int degenerate = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const glm::vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                      d = m.vertices[m.indices[t + 2]].position;
      const glm::vec3 cross = glm::cross(b - a, d - a);
      if (glm::length(cross) < 1e-9f) {
        ++degenerate;
        continue;
      }
      // Left-handed space, culled clockwise: a triangle seen from outside runs anticlockwise,
      // so (b - a) x (c - a) points into the shape (towards its centre).
      const glm::vec3 centre = (a + b + d) / 3.f;
      EXPECT_LT(glm::dot(cross, centre), 0.f) << "triangle " << t / 3 << " faces inwards";
      const glm::vec3 normal = m.vertices[m.indices[t]].normal;
      EXPECT_GT(glm::dot(normal, centre), 0.f) << "normal of triangle " << t / 3 << " points in";
      const std::pair<int, int> k[3] = {Key(a), Key(b), Key(d)};
      for (int e = 0; e < 3; ++e) ++edges[{k[e], k[(e + 1) % 3]}];
    }
    EXPECT_EQ(degenerate, 0);
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      ASSERT_NE(back, edges.end()) << "an open edge";
      EXPECT_EQ(count, back->second);
    }
  }
}

TEST(ShapeMeshTest, CapsuleCapsStayRoundWhenStretchedToTheirRatio) {
  // A capsule three times as tall as wide, stretched from the unit shape to (1, 3, 1): its caps
  // are half-balls of radius 0.5 round points 1 below the top and above the bottom.
  const ShapeMesh m = render::MakeCapsuleMesh(3.f);
  int capPoints = 0;
  for (const auto& v : m.vertices) {
    const glm::vec3 p = v.position * glm::vec3(1.f, 3.f, 1.f);
    if (std::abs(p.y) <= 1.f + 1e-4f) {
      EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 0.5f, 1e-4f) << "the core is a cylinder of the diameter";
      continue;
    }
    ++capPoints;
    const glm::vec3 centre(0.f, p.y > 0.f ? 1.f : -1.f, 0.f);
    EXPECT_NEAR(glm::length(p - centre), 0.5f, 1e-4f);
    // Turned with the inverse transpose of the stretch, the normal is the ball's.
    const glm::vec3 n = glm::normalize(v.normal * glm::vec3(1.f, 1.f / 3.f, 1.f));
    EXPECT_NEAR(glm::dot(n, glm::normalize(p - centre)), 1.f, 1e-3f);
  }
  EXPECT_GT(capPoints, 20);
}

}  // namespace
