/*
 * Runs one set of tests over two singleton base templates for components, so both must keep the
 * same contract. The first read adopts an active component already in the scene or creates an
 * object named after the class, and the result survives a scene change. After quitting, or once
 * its object is destroyed, reads give null and create nothing.
 */
#include <gtest/gtest.h>

#include "platform/loop/Application.h"
#include "runtime/singleton/MonoSingleton.h"
#include "support/TestWorld.h"

namespace {

class ProbeService : public KV::MonoSingleton<ProbeService> {};
class GenericProbeService : public Utils::MonoSingleton<GenericProbeService> {};

template <class T>
class MonoSingletonTest : public farmtest::WorldTest {
 protected:
  MonoSingletonTest() { world().scenes().RegisterScene("Next", [](engine::Scene&) {}); }

  // Counts the components on the scene objects themselves and does not ask the singleton, so a
  // duplicate it knows nothing about would still show.
  int CountServices() const {
    int n = 0;
    world_->scenes().VisitObjects(true, [&](const engine::GameObject& go) {
      n += static_cast<int>(go.GetComponents<T>().size());
      return true;
    });
    return n;
  }
};

using Services = ::testing::Types<ProbeService, GenericProbeService>;
TYPED_TEST_SUITE(MonoSingletonTest, Services);

TYPED_TEST(MonoSingletonTest, TwoReadsMakeOneObjectNamedAfterTheClassThatOutlivesASceneChange) {
  TypeParam* first = TypeParam::Instance();
  TypeParam* second = TypeParam::CreateInstance();
  ASSERT_NE(first, nullptr);
  // Both entry points must lead to the same component, whichever is called first.
  EXPECT_EQ(first, second);
  EXPECT_EQ(this->CountServices(), 1);
  EXPECT_EQ(first->gameObject().name(), engine::TypeName<TypeParam>());

  this->world().scenes().LoadScene("Next");
  this->Frames(2);
  EXPECT_EQ(TypeParam::Instance(), first);
  EXPECT_EQ(this->CountServices(), 1);
  EXPECT_EQ(engine::GameObject::Find(engine::TypeName<TypeParam>()), &first->gameObject());
}

TYPED_TEST(MonoSingletonTest, APlacedServiceIsAdoptedAndMadePersistent) {
  engine::GameObject* placed = engine::GameObject::Create("PlacedByDesigner");
  TypeParam* service = placed->AddComponent<TypeParam>();
  EXPECT_EQ(TypeParam::Instance(), service);
  EXPECT_EQ(this->CountServices(), 1);
  // Adoption leaves the object's name alone; only an object the singleton creates is named after
  // the class.
  EXPECT_EQ(placed->name(), "PlacedByDesigner");

  this->world().scenes().LoadScene("Next");
  this->Frames(2);
  EXPECT_EQ(TypeParam::Instance(), service) << "kept across the load, not re-created";
  EXPECT_EQ(this->CountServices(), 1);
}

TYPED_TEST(MonoSingletonTest, AnInactivePlacedServiceIsNotAdopted) {
  engine::GameObject* placed = engine::GameObject::Create("Sleeping");
  TypeParam* sleeping = placed->AddComponent<TypeParam>();
  placed->SetActive(false);
  TypeParam* made = TypeParam::Instance();
  // The search passes over inactive objects, so a second service appears under the class name
  // beside the sleeping one.
  EXPECT_NE(made, sleeping);
  EXPECT_EQ(made->gameObject().name(), engine::TypeName<TypeParam>());
}

TYPED_TEST(MonoSingletonTest, AfterQuitInstanceIsNothingAndNothingIsCreated) {
  ASSERT_NE(TypeParam::Instance(), nullptr);
  engine::Application::Quit();
  EXPECT_EQ(TypeParam::Instance(), nullptr);
  EXPECT_EQ(TypeParam::Instance(), nullptr);
  // The component is still there, so the null above comes from the quit and not from a lost
  // object.
  EXPECT_EQ(this->CountServices(), 1);
}

TYPED_TEST(MonoSingletonTest, OnceItsObjectIsDestroyedItIsNeverCreatedAgain) {
  TypeParam* service = TypeParam::Instance();
  engine::GameObject::Destroy(&service->gameObject());
  // Destroy is deferred, so a frame must pass before the object is gone.
  this->Frames(1);
  EXPECT_EQ(this->CountServices(), 0);
  EXPECT_EQ(TypeParam::Instance(), nullptr);
  // Counting again shows that the read which gave null did not create an object on the side.
  EXPECT_EQ(this->CountServices(), 0);
}

}  // namespace
