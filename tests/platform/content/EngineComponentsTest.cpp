/*
 * Checks that the engine's own components can be made from scene files under their class names. It
 * asks the registry for each name, then loads a small scene and reads the values back from the
 * live components.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/EngineComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;
using namespace contenttest;

namespace {

TEST_F(ContentTest, EngineComponentsLoadFromSceneFilesByTheirClassNames) {
  // The fixture registers only Probe and Marker, so this has to come before the scene is loaded.
  RegisterEngineComponents();
  for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "Rigidbody", "CharacterController",
                           "NavMeshAgent", "NavMeshSurface", "Camera", "VirtualCamera", "Canvas", "Button", "Slider"})
    EXPECT_TRUE(ComponentRegistry::Global().Has(name)) << name;

  Write("scenes/Yard.json", R"({"objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 40], "isTrigger": false}}]},
    {"name": "Coin", "components": [{"type": "SphereCollider", "fields": {"radius": 0.25}},
                                    {"type": "Rigidbody", "fields": {"isKinematic": true, "velocity": [1, 4, 0]}}]}]})");
  ASSERT_NE(world().scenes().LoadScene("Yard", LoadSceneMode::Additive), nullptr);
  auto* floor = GameObject::Find("Floor")->GetComponent<BoxCollider>();
  ASSERT_NE(floor, nullptr);
  // Array entries go to x, y and z in that order. Small whole numbers are exact in a float, so
  // plain equality is enough here.
  EXPECT_EQ(floor->size, Vec3(60, 1, 40));
  auto* body = GameObject::Find("Coin")->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_EQ(body->velocity, Vec3(1, 4, 0));
}

}  // namespace
