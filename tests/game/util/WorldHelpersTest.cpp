/*
 * Checks helpers that need a living world: conversions between world, screen and canvas, the
 * lookup of a canvas camera, a search for nearby objects and the mass of a tree. Each test builds
 * the few objects it needs and sets positions and sizes that give results easy to work out by
 * hand. Calls that lack a camera or an object are expected to give zero or null.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "runtime/util/PhysicsHelper.h"
#include "runtime/util/Tools.h"
#include "runtime/util/TransformHelper.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class WorldHelpersTest : public farmtest::WorldTest {
 protected:
  // The tag is what marks this camera as the main one, and the offset along z keeps the origin in
  // front of it instead of at its own position.
  engine::Camera* MakeMainCamera() {
    auto* go = GameObject::Create("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition({0, 0, -10});
    return go->AddComponent<engine::Camera>();
  }
};

TEST_F(WorldHelpersTest, ScreenAndWorldToCanvasScaleByTheRootRectangle) {
  engine::Screen::SetSize(1000, 2000);
  auto* root = GameObject::Create("Root")->AddComponent<engine::UIRect>();
  root->setSizeDelta({500, 1000});
  // The screen centre is the canvas origin; half the size on each axis.
  const Vec2 c = Utils::Tools::ScreenToCanvas({750, 1500}, root);
  // The point is 250 right of the centre at 500, and 500 / 1000 halves that to 125. Upwards it is
  // 1500 - 1000 = 500, halved to 250.
  EXPECT_FLOAT_EQ(c.x, 125.f);
  EXPECT_FLOAT_EQ(c.y, 250.f);
  EXPECT_EQ(Utils::Tools::WorldToCanvas({0, 0, 0}, root), Vec2(0.f));  // no main camera yet
  MakeMainCamera();
  const Vec2 centre = Utils::Tools::WorldToCanvas({0, 0, 0}, root);
  EXPECT_NEAR(centre.x, 0.f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.f, 1e-3f);
  const Vec2 right = Utils::Tools::WorldToCanvas({1, 0, 0}, root);
  // Only the direction is checked, since the exact distance depends on the camera's field of view,
  // which this test does not set.
  EXPECT_GT(right.x, 0.f);
}

TEST_F(WorldHelpersTest, FindUICameraWalksUpToTheFirstCanvasWithACamera) {
  auto* cam = MakeMainCamera();
  auto* outer = GameObject::Create("Outer");
  auto* outerCanvas = outer->AddComponent<engine::Canvas>();
  auto* inner = GameObject::Create("Inner", &outer->transform());
  inner->AddComponent<engine::Canvas>();
  auto* leaf = GameObject::Create("Leaf", &inner->transform());
  // Both canvases exist but neither has a camera yet, so the climb ends at the top with nothing.
  EXPECT_EQ(KV::TransformHelper::FindUICamera(&leaf->transform()), nullptr);
  outerCanvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
  outerCanvas->setWorldCamera(cam);
  // The inner canvas is nearer but has no camera, so the search must not stop there.
  EXPECT_EQ(KV::TransformHelper::FindUICamera(&leaf->transform()), cam);
  EXPECT_EQ(KV::TransformHelper::FindUICamera(nullptr), nullptr);
}

TEST_F(WorldHelpersTest, WorldToUIPointNeedsBothCameras) {
  auto* cam = MakeMainCamera();
  auto* uiGo = GameObject::Create("UICamera");
  // Placed far to the side so that a result in the UI camera's space cannot be confused with one
  // in the world camera's.
  uiGo->transform().setPosition({100, 0, -10});
  auto* ui = uiGo->AddComponent<engine::Camera>();
  ui->setOrthographic(true);
  ui->setOrthographicSize(5.f);
  // Either missing camera gives the zero vector, although the world point itself is not zero.
  EXPECT_EQ(KV::TransformHelper::WorldToUIPoint(cam, nullptr, {1, 2, 3}, {0, 0}), Vec3(0.f));
  EXPECT_EQ(KV::TransformHelper::WorldToUIPoint(nullptr, ui, {1, 2, 3}, {0, 0}), Vec3(0.f));
  // The world camera's centre lands on the UI camera's axis, on its plane.
  const Vec3 centre = KV::TransformHelper::WorldToUIPoint(cam, ui, {0, 0, 0}, {0, 0});
  EXPECT_NEAR(centre.x, 100.f, 1e-3f);
  EXPECT_NEAR(centre.y, 0.f, 1e-3f);
  EXPECT_NEAR(centre.z, -10.f, 1e-3f);
  // A shift of half the screen height is half the orthographic height: 5 units.
  const float half = static_cast<float>(engine::Screen::height()) * 0.5f;
  // The last argument is an offset in screen pixels, added between the two projections, so it
  // moves the result by the UI camera's scale and not by the world camera's.
  const Vec3 shifted = KV::TransformHelper::WorldToUIPoint(cam, ui, {0, 0, 0}, {0, half});
  EXPECT_NEAR(shifted.y, 5.f, 1e-3f);
}

TEST_F(WorldHelpersTest, CalculateAroundObjectFiltersByDistanceTagAndCone) {
  auto* me = GameObject::Create("Me");
  auto add = [](const char* name, const char* tag, Vec3 pos) {
    auto* go = GameObject::Create(name);
    go->setTag(tag);
    go->transform().setPosition(pos);
    go->AddComponent<engine::SphereCollider>();
    return go;
  };
  // Each of the first four objects tests one condition: Ahead passes, Behind fails the cone, Far
  // exceeds the distance of 10, and OtherTag is closest but has the wrong tag.
  add("Ahead", "Player", {0, 0, 3});
  add("Behind", "Player", {0, 0, -3});
  add("Far", "Player", {0, 0, 30});
  add("OtherTag", "Enemy", {0, 0, 2});
  add("Side", "Player", {3, 0, 3});  // 45 degrees off
  auto names = [&](float angle) {
    std::vector<std::string> out;
    for (auto* c : KV::TransformHelper::CalculateAroundObject(&me->transform(), 10.f, angle, {"Player"}))
      out.push_back(c->gameObject().name());
    // Sorting makes the comparison independent of the order in which the search returns its hits.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The angle is the full width of the cone: 60 allows 30 degrees to each side and leaves out Side
  // at 45, while 100 allows 50 and lets it in.
  EXPECT_EQ(names(60.f), std::vector<std::string>{"Ahead"});
  EXPECT_EQ(names(100.f), (std::vector<std::string>{"Ahead", "Side"}));
}

TEST_F(WorldHelpersTest, TotalMassSumsTheBodiesOfTheTree) {
  EXPECT_EQ(KV::PhysicsHelper::GetTotalMass(nullptr), 0.f);
  auto* root = GameObject::Create("Root");
  root->AddComponent<engine::BoxCollider>();
  root->AddComponent<engine::Rigidbody>()->mass = 2.f;
  auto* child = GameObject::Create("Child", &root->transform());
  child->AddComponent<engine::BoxCollider>();
  child->AddComponent<engine::Rigidbody>()->mass = 0.5f;
  EXPECT_FLOAT_EQ(KV::PhysicsHelper::GetTotalMass(root), 2.5f);
  // The sum goes down the tree only, so asking the child leaves out the parent's 2.
  EXPECT_FLOAT_EQ(KV::PhysicsHelper::GetTotalMass(child), 0.5f);
}

}  // namespace
