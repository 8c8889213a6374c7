/*
 * Checks sphere overlap and ray queries against boxes, spheres and capsules placed at known
 * distances. No test here steps the world: the queries are asked straight after the colliders are
 * created, turned or given a new layer, and must already see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"

using namespace engine;
using namespace physicstest;

namespace {

class QueryTest : public farmtest::WorldTest {};

// Keeps the order of the query's result, so the comparisons below check order as well as
// membership.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->gameObject().name());
  return out;
}

TEST_F(QueryTest, OverlapSphereFindsEachShapeKindByDistanceLayerAndTriggerFlag) {
  MakeBox("Box", {3, 0, 0}, {2, 2, 2});           // face at x = 2
  MakeSphere("Ball", {0, 0, 3.4f}, 0.5f);         // surface at 2.9
  auto* cap = GameObject::Create("Capsule");
  cap->transform().setPosition({-2, 5, 0});
  auto* capsule = cap->AddComponent<CapsuleCollider>();
  capsule->height = 10.f;
  capsule->radius = 0.25f;                        // surface at x = -1.75 for all y in [0.25, 9.75]
  cap->transform().setEulerAngles({0, 0, 0});
  MakeBox("Zone", {0, 0, -2.5f}, {1, 1, 1}, true);  // face at z = -2
  MakeBox("Far", {10, 0, 0}, {1, 1, 1});

  // Only the capsule's surface, 1.75 away, is within 1.9; the box and the zone begin at 2.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 1.9f)), std::vector<std::string>{"Capsule"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 2.1f)), (std::vector<std::string>{"Box", "Capsule", "Zone"}));
  // The ball, 2.9 away, is listed before the nearer capsule: the order is that of creation, not of
  // distance.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.f)), (std::vector<std::string>{"Box", "Ball", "Capsule", "Zone"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.f, Physics::kAllLayers, false)),
            (std::vector<std::string>{"Box", "Ball", "Capsule"}));
  GameObject::Find("Box")->setLayer(4);
  // The mask has one bit per layer, so 1 << 4 admits layer 4 alone.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 3.f, 1 << 4)), std::vector<std::string>{"Box"});
  EXPECT_TRUE(Physics::OverlapSphere({std::numeric_limits<float>::quiet_NaN(), 0, 0}, 3.f).empty());
}

TEST_F(QueryTest, RaycastReturnsTheNearestHitWithPointAndNormal) {
  auto* rotated = MakeBox("Rotated", {0, 0, 5}, {2, 2, 2});
  rotated->transform().setEulerAngles({0, 45, 0});  // a corner faces the ray
  MakeSphere("Behind", {0, 0, 10}, 1.f);
  auto* cap = GameObject::Create("Side");
  cap->transform().setPosition({4, 0, 0});
  cap->AddComponent<CapsuleCollider>();

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Rotated");
  // Half the diagonal of a 2 by 2 square is the root of 2, so the corner is met at about 3.586.
  EXPECT_NEAR(hit.distance, 5.f - std::sqrt(2.f), 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 20}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Behind");
  EXPECT_NEAR(hit.point.z, 11.f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, 1.f, 1e-2f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "Side");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // The same capsule is 3.5 away, out of reach of a ray limited to 3.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 3.f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

}  // namespace
