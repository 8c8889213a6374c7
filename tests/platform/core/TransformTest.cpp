/*
 * Checks the transform hierarchy: directions, world and local poses, changes of parent and the
 * refusal of cycles. Single cases compare with numbers worked out by hand. The last test instead
 * recomputes the world pose from the local poses up the tree and compares it after every kind of
 * change, which would expose a stored pose that has gone stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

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
  // The local (0, 0, 1) is doubled by the scale and turned from +z to +x, so it lands at 10 + 2.
  ExpectNear(child.position(), {12, 0, 0});
  child.setPosition({10, 0, -4});
  // The way back: world (0, 0, -4) from the parent turns into local +x and is halved by the scale,
  // giving 2.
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
  // With true the world pose stays, so the local one becomes (1, 1, 1) - (5, 1, 0).
  ExpectNear(a.localPosition(), {-4, 0, 1});
  auto& b = GameObject::Create("B")->transform();
  b.setPosition({1, 1, 1});
  b.SetParent(&parent, false);
  // With false the local pose stays and the object moves: (5, 1, 0) + (1, 1, 1).
  ExpectNear(b.position(), {6, 2, 1});
  EXPECT_EQ(parent.childCount(), 2);
  EXPECT_EQ(parent.Find("B"), &b);
  // A null parent makes the object a root again and removes it from the old parent's children.
  b.SetParent(nullptr);
  EXPECT_EQ(parent.childCount(), 1);
  EXPECT_EQ(b.parent(), nullptr);
}

TEST_F(TransformTest, RefusesToParentUnderOwnDescendant) {
  auto& a = GameObject::Create("A")->transform();
  auto& b = GameObject::Create("B", &a)->transform();
  farmtest::LogCapture log;
  // Accepting this would close a loop, and any walk up the parents would never end. The refusal
  // logs one error and leaves the tree as it was.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace

namespace {

// The world pose composed from the local poses up the tree, as a check on the kept one.
Mat4 ComposedMatrix(const Transform& t) {
  // Read from right to left: a point is scaled first, then rotated, then moved. Another order
  // would let the scale stretch the position.
  const Mat4 local = glm::translate(Mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                     glm::scale(Mat4(1.f), t.localScale());
  // The parent's matrix stands on the left, so it applies after the local one.
  return t.parent() ? ComposedMatrix(*t.parent()) * local : local;
}
// Composed apart from the matrix, whose axes also contain the scale.
Quat ComposedRotation(const Transform& t) {
  return t.parent() ? ComposedRotation(*t.parent()) * t.localRotation() : t.localRotation();
}

void ExpectPoseMatchesTheTree(const Transform& t) {
  const Mat4 m = ComposedMatrix(t);
  // glm stores matrices by column, so the fourth column holds the translation.
  ExpectNear(t.position(), Vec3(m[3]));
  ExpectNear(t.TransformPoint({1, 2, 3}), Vec3(m * Vec4(1, 2, 3, 1)));
  ExpectNear(t.InverseTransformPoint({1, 2, 3}), Vec3(glm::inverse(m) * Vec4(1, 2, 3, 1)));
  ExpectNear(t.forward(), ComposedRotation(t) * math::Forward);
  Vec3 scale = t.localScale();
  // The expected scale is the plain product of the local scales up the tree, component by
  // component, with rotations left out.
  for (const Transform* p = t.parent(); p; p = p->parent()) scale *= p->localScale();
  ExpectNear(t.lossyScale(), scale);
}

}  // namespace

// Every way a pose or the tree changes reaches the kept world pose of the nodes below, also when
// they were read just before.
TEST_F(TransformTest, AKeptWorldPoseFollowsEveryChangeAboveIt) {
  auto& root = GameObject::Create("Root")->transform();
  auto& middle = GameObject::Create("Middle", &root)->transform();
  auto& leaf = GameObject::Create("Leaf", &middle)->transform();
  auto& other = GameObject::Create("Other")->transform();
  // Gives the other parent a pose of its own, so that moving "Middle" below it really changes the
  // local pose.
  other.setPosition({-3, 1, 2});
  other.setEulerAngles({0, -45, 0});
  leaf.setLocalPosition({0, 0, 2});
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // The changes build on each other and are never reset, so their order matters: "Middle" goes
  // from the root to the other parent, back to the root, and finally to no parent.
  const std::vector<Change> changes{
      {"root local position", [&] { root.setLocalPosition({5, 0, 1}); }},
      {"root rotation", [&] { root.setRotation(math::FromEuler({0, 90, 0})); }},
      {"root scale", [&] { root.setLocalScale({2, 1, 3}); }},
      {"middle world position", [&] { middle.setPosition({1, 1, 1}); }},
      {"middle local euler angles", [&] { middle.setLocalEulerAngles({10, 20, 30}); }},
      {"middle rotated", [&] { middle.Rotate({0, 15, 0}); }},
      {"root looks at a point", [&] { root.LookAt({4, 0, 9}); }},
      {"middle under another parent", [&] { middle.SetParent(&other); }},
      {"middle under another parent, local pose kept", [&] { middle.SetParent(&root, false); }},
      {"middle to the scene's root", [&] { middle.SetParent(nullptr); }},
      {"leaf's own local rotation", [&] { leaf.setLocalRotation(math::FromEuler({0, 0, 40})); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ExpectPoseMatchesTheTree(leaf);  // read first, so a kept pose exists to go stale
    c.apply();
    ExpectPoseMatchesTheTree(leaf);
    // The middle node is checked on its own, since most changes act on it or on what lies above
    // it.
    ExpectPoseMatchesTheTree(middle);
  }
}
