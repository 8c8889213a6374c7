// What each pass keeps: boxes the farm's camera (or the sun's shadow square) may see are drawn, the
// others are left out, and a box across the edge counts as seen.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "render/world/Frustum.h"
#include "render/world/SunLight.h"
#include "render/world/WorldView.h"
#include "support/TestWorld.h"

namespace {

using render::Frustum;
using render::WorldBounds;

class FrustumTest : public farmtest::WorldTest {
 protected:
  // The farm's follow camera: 12 up, 10 behind, looking down at the origin.
  render::WorldView View() {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform().setPosition({0.f, 12.f, -10.f});
    go->transform().setRotation(engine::math::FromEuler({50.f, 0.f, 0.f}));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->setFieldOfView(45.f);
    return render::WorldView::FromCamera(*camera);
  }
  static WorldBounds Crate(glm::vec3 at, float side = 1.f) { return {at, glm::vec3(side * 0.5f)}; }
};

TEST_F(FrustumTest, TheCameraKeepsWhatItMaySeeAndDropsTheRest) {
  const render::WorldView view = View();
  const Frustum picture(view.viewProjection());
  struct Case {
    const char* what;
    WorldBounds box;
    bool kept;
  };
  // Where the view's left edge meets the ground before the camera.
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection());
  glm::vec4 edge = clipToWorld * glm::vec4(-1.f, 0.f, 0.5f, 1.f);
  glm::vec3 leftEdge = glm::vec3(edge) / edge.w;
  const Case cases[] = {
      {"where it looks", Crate({0.f, 0.f, 0.f}), true},
      {"behind the eye", Crate({0.f, 12.f, -20.f}), false},
      {"far to the left", Crate({-60.f, 0.f, 0.f}), false},
      {"far to the right", Crate({60.f, 0.f, 0.f}), false},
      {"beyond the far plane", Crate({0.f, 0.f, 5000.f}), false},
      {"high above the view", Crate({0.f, 200.f, 0.f}), false},
      {"straddling the left edge", Crate(leftEdge, 1.f), true},
      {"just outside the left edge", Crate(leftEdge + glm::vec3(-2.f, 0.f, 0.f), 1.f), false},
      {"outside, but large enough to reach in", Crate(leftEdge + glm::vec3(-2.f, 0.f, 0.f), 6.f), true},
  };
  for (const Case& c : cases) EXPECT_EQ(picture.MayContain(c.box), c.kept) << c.what;
}

TEST_F(FrustumTest, TheSunsSquareKeepsCastersJustOffScreen) {
  const render::WorldView view = View();
  const Frustum picture(view.viewProjection());
  const Frustum light(render::SunLight{}.ShadowViewProjection(view, 2048));
  // A tall post beyond the left edge, between the edge and the sun's side of the map: not on
  // screen, but its shadow falls onto the ground the camera sees.
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection());
  const glm::vec4 edge = clipToWorld * glm::vec4(-1.f, 0.f, 0.5f, 1.f);
  const glm::vec3 post = glm::vec3(edge) / edge.w + glm::vec3(-2.5f, 0.f, 0.f);
  const WorldBounds box{{post.x, 1.5f, post.z}, {0.3f, 1.5f, 0.3f}};
  EXPECT_FALSE(picture.MayContain(box));
  EXPECT_TRUE(light.MayContain(box));
  // Far away from the square, nothing can cast onto the screen.
  EXPECT_FALSE(light.MayContain(Crate({300.f, 0.f, 300.f})));
}

TEST(WorldBoundsTest, TheBoxHoldsTheTurnedAndStretchedShape) {
  glm::mat4 model = glm::translate(glm::mat4(1.f), {1.f, 2.f, 3.f});
  model = glm::rotate(model, glm::radians(45.f), {0.f, 1.f, 0.f});
  model = glm::scale(model, {2.f, 1.f, 0.5f});
  const WorldBounds b = WorldBounds::OfUnitShape(model);
  EXPECT_EQ(b.centre, glm::vec3(1.f, 2.f, 3.f));
  // Every corner of the unit cube lies inside, and some corner reaches each face.
  glm::vec3 reach(0.f);
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const glm::vec3 p = glm::vec3(model * glm::vec4(x, y, z, 1.f)) - b.centre;
        reach = glm::max(reach, glm::abs(p));
      }
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(reach[axis], b.half[axis], 1e-5f) << axis;
}

}  // namespace
