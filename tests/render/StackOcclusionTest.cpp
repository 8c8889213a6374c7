// Eggs shut in a pile's lower boxes are left out; any that might show are drawn.
#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "render/world/StackOcclusion.h"

namespace {

using render::ShapeInstance;
using render::Sight;
using render::StackOcclusion;
using render::WorldBounds;

ShapeInstance Placed(glm::vec3 centre, glm::vec3 size, float yawDegrees = 0.f) {
  glm::mat4 m = glm::translate(glm::mat4(1.f), centre);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.f, 1.f, 0.f));
  return {glm::scale(m, size), glm::mat3(1.f), glm::vec4(1.f)};
}

// The farm's egg box: 0.66 x 0.24 x 0.48, piled every 0.3; its eggs 0.16 wide and 0.21 tall
// stand 0.16 above its bottom at (+-0.16, +-0.11).
struct Pile {
  glm::vec3 at{0.f};
  int boxes = 6;
  float step = 0.3f;
  float yaw = 0.f;
  float eggX = 0.16f;
  std::vector<ShapeInstance> Boxes() const {
    std::vector<ShapeInstance> out;
    for (int i = 0; i < boxes; ++i) out.push_back(Placed(at + glm::vec3(0.f, 0.12f + step * i, 0.f), {0.66f, 0.24f, 0.48f}, yaw));
    return out;
  }
  // The eggs of box i.
  std::vector<ShapeInstance> Eggs(int i) const {
    std::vector<ShapeInstance> out;
    const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(yaw), glm::vec3(0.f, 1.f, 0.f));
    for (float x : {-eggX, eggX})
      for (float z : {-0.11f, 0.11f})
        out.push_back(Placed(at + glm::vec3(turn * glm::vec4(x, 0.f, z, 0.f)) + glm::vec3(0.f, step * i + 0.265f, 0.f),
                             {0.16f, 0.21f, 0.16f}, yaw));
    return out;
  }
};

// The farm's follow camera, 12 up and 10 behind what it looks at, 960 pixels high with a 45
// degree view.
Sight Camera(glm::vec3 lookedAt) {
  Sight s;
  s.eye = lookedAt + glm::vec3(0.f, 12.f, -10.f);
  s.forward = glm::normalize(lookedAt - s.eye);
  s.pixelsPerMetreAtOne = 960.f / (2.f * std::tan(glm::radians(22.5f)));
  s.seenBelowPixels = 1.f;
  return s;
}

Sight Sun() {
  Sight s;
  s.fromPoint = false;
  s.along = -glm::normalize(glm::vec3(-0.45f, 1.f, -0.55f));
  s.pixelsPerMetre = 20.f;
  s.seenBelowPixels = 1.f;
  return s;
}

int HiddenEggs(const StackOcclusion& stacks, const Pile& pile, int box, const Sight& sight) {
  int n = 0;
  for (const ShapeInstance& egg : pile.Eggs(box)) n += stacks.Hidden(egg, WorldBounds::OfUnitShape(egg.model), sight);
  return n;
}

TEST(StackOcclusionTest, EggsUnderAnotherBoxAreHiddenAndTheTopOnesShow) {
  struct Case {
    const char* what;
    Pile pile;
    Sight sight;
    int hiddenBelowTop;  // eggs hidden in each box under the top one
  };
  Pile turned;
  turned.yaw = 90.f;
  Pile slanted;
  slanted.yaw = 30.f;
  Pile far;
  far.at = {0.f, 0.f, 30.f};  // seen low over the ground: the gaps open up
  Pile apart;
  apart.step = 0.5f;  // boxes far apart: their eggs show between them
  Pile overhanging;
  overhanging.eggX = 0.3f;  // eggs reaching out of the boxes' sides
  const Case cases[] = {
      {"a pile before the camera", Pile{}, Camera({0.f, 0.f, 0.f}), 4},
      {"turned by a right angle", turned, Camera({0.f, 0.f, 0.f}), 4},
      {"turned by another angle", slanted, Camera({0.f, 0.f, 0.f}), 4},
      {"from the sun", Pile{}, Sun(), 4},
      {"far off, seen at a low angle", far, Camera({0.f, 0.f, 0.f}), 0},
      {"boxes wide apart", apart, Camera({0.f, 0.f, 0.f}), 0},
      {"eggs reaching out of the sides", overhanging, Camera({0.f, 0.f, 0.f}), 0},
      {"eggs reaching out, from the sun", overhanging, Sun(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StackOcclusion stacks;
    const std::vector<ShapeInstance> boxes = c.pile.Boxes();
    stacks.Index(boxes);
    for (int i = 0; i + 1 < c.pile.boxes; ++i) EXPECT_EQ(HiddenEggs(stacks, c.pile, i, c.sight), c.hiddenBelowTop) << "box " << i;
    EXPECT_EQ(HiddenEggs(stacks, c.pile, c.pile.boxes - 1, c.sight), 0) << "the top box's eggs show";
  }
}

}  // namespace
