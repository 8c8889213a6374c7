#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public farmtest::WorldTest {};

TEST_F(TransformTest, YawTurnsForwardFromPlusZTowardsPlusX) {
  auto& t = GameObject::Create("A")->transform();
  ExpectNear(t.forward(), {0, 0, 1});
  t.setEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, ChildWorldPoseFollowsParentRotationAndScale) {
  auto& parent = GameObject::Create("P")->transform();
  parent.setPosition({10, 0, 0});
  parent.setEulerAngles({0, 90, 0});
  parent.setLocalScale({2, 2, 2});
  auto& child = GameObject::Create("C", &parent)->transform();
  child.setLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  child.setPosition({10, 0, -4});
  ExpectNear(child.localPosition(), {2, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  auto& parent = GameObject::Create("P")->transform();
  parent.setPosition({5, 1, 0});
  auto& a = GameObject::Create("A")->transform();
  a.setPosition({1, 1, 1});
  a.SetParent(&parent, true);
  ExpectNear(a.position(), {1, 1, 1});
  ExpectNear(a.localPosition(), {-4, 0, 1});
  auto& b = GameObject::Create("B")->transform();
  b.setPosition({1, 1, 1});
  b.SetParent(&parent, false);
  ExpectNear(b.position(), {6, 2, 1});
  EXPECT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.Find("B"), &b);
  b.SetParent(nullptr);
  EXPECT_EQ(parent.childCount(), 1);
  EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(TransformTest, RefusesToParentUnderOwnDescendant) {
  auto& a = GameObject::Create("A")->transform();
  auto& b = GameObject::Create("B", &a)->transform();
  farmtest::LogCapture log;
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
