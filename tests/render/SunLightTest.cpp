// The sun's shadow map covers the ground the camera sees.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "render/world/SunLight.h"
#include "render/world/WorldView.h"
#include "support/TestWorld.h"

namespace {

class SunLightTest : public farmtest::WorldTest {
 protected:
  render::WorldView View(glm::vec3 position, glm::vec3 euler) {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->transform().setPosition(position);
    go->transform().setRotation(engine::math::FromEuler(euler));
    auto* camera = go->AddComponent<engine::Camera>();
    camera->setFieldOfView(45.f);
    return render::WorldView::FromCamera(*camera);
  }
};

TEST_F(SunLightTest, TheShadowSquareFollowsWhatTheCameraSeesOfTheGround) {
  // The farm's follow camera: 12 up, 10 behind, looking down at the farmer at the origin.
  const render::WorldView view = View({0.f, 12.f, -10.f}, {50.f, 0.f, 0.f});
  const render::GroundFootprint f = render::ViewFootprint(view, 90.f);
  EXPECT_NEAR(f.centre.x, 0.f, 1e-3f);
  EXPECT_GT(f.centre.z, -6.f);
  EXPECT_LT(f.centre.z, 6.f);
  EXPECT_GT(f.radius, 4.f);
  EXPECT_LT(f.radius, 30.f);

  // The point the camera looks at lands inside the shadow map, near its middle.
  const render::SunLight sun;
  const glm::mat4 toMap = sun.ShadowViewProjection(view, 1024);
  const glm::vec4 looked = toMap * glm::vec4(0.f, 0.f, 0.f, 1.f);
  EXPECT_LT(std::abs(looked.x / looked.w), 0.5f);
  EXPECT_LT(std::abs(looked.y / looked.w), 0.5f);
  EXPECT_LT(std::abs(looked.z / looked.w), 1.f) << "between the map's near and far planes";
  // A chicken house's roof 3 m up casts onto the map too.
  const glm::vec4 roof = toMap * glm::vec4(2.f, 3.f, 2.f, 1.f);
  EXPECT_LT(std::abs(roof.z / roof.w), 1.f);
}

TEST_F(SunLightTest, ACameraLookingAtTheSkyStopsAtTheLimit) {
  const render::WorldView view = View({0.f, 2.f, 0.f}, {-30.f, 0.f, 0.f});
  const render::GroundFootprint f = render::ViewFootprint(view, 40.f);
  EXPECT_LE(f.radius, 40.f + 1e-3f);
  EXPECT_TRUE(std::isfinite(f.centre.x) && std::isfinite(f.centre.z));
}

TEST_F(SunLightTest, TheMapSlidesInWholeTexelsAsTheCameraGlides) {
  // Two views a hair apart: the world's points move on the map by whole texels, or not at all.
  render::SunLight sun;
  const glm::mat4 a = sun.ShadowViewProjection(View({0.f, 12.f, -10.f}, {50.f, 0.f, 0.f}), 1024);
  const glm::mat4 b = sun.ShadowViewProjection(View({0.013f, 12.f, -10.f}, {50.f, 0.f, 0.f}), 1024);
  const glm::vec4 pa = a * glm::vec4(1.f, 0.f, 1.f, 1.f), pb = b * glm::vec4(1.f, 0.f, 1.f, 1.f);
  const float texelsX = (pa.x - pb.x) * 1024.f * 0.5f;
  EXPECT_NEAR(texelsX, std::round(texelsX), 1e-2f);
}

}  // namespace
