// GetComponent and its kin answer from a table per pair of classes: the answers must be those of
// dynamic_cast, also for an interface that sits at an offset inside the component, and stay right
// when asked again (from the table) and for classes met later.
#include <gtest/gtest.h>

#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

struct Pickable {
  virtual ~Pickable() = default;
  int weight = 7;
};
struct Shiny {
  virtual ~Shiny() = default;
  int gleam = 3;
};
struct Plain : Component {};
struct Egg : Component, Pickable {};
struct GoldEgg : Egg, Shiny {};
struct Lamp : Component, Shiny {};

using ComponentCastTest = farmtest::WorldTest;

TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryPairAndAgainFromTheTable) {
  GameObject* go = GameObject::Create("Shelf");
  Component* all[] = {go->AddComponent<Plain>(), go->AddComponent<Egg>(), go->AddComponent<GoldEgg>(),
                      go->AddComponent<Lamp>()};
  for (int round = 0; round < 2; ++round) {
    for (Component* c : all) {
      SCOPED_TRACE(c->TypeName() + " round " + std::to_string(round));
      EXPECT_EQ(ComponentCast<Pickable>(c), dynamic_cast<Pickable*>(c));
      EXPECT_EQ(ComponentCast<Shiny>(c), dynamic_cast<Shiny*>(c));
      EXPECT_EQ(ComponentCast<Egg>(c), dynamic_cast<Egg*>(c));
      EXPECT_EQ(ComponentCast<const GoldEgg>(c), dynamic_cast<const GoldEgg*>(c));
      EXPECT_EQ(ComponentCast<Transform>(c), nullptr);
    }
  }
  // The interface parts are where their fields are.
  EXPECT_EQ(go->GetComponent<Pickable>()->weight, 7);
  EXPECT_EQ(go->GetComponent<Shiny>(), static_cast<Shiny*>(static_cast<GoldEgg*>(all[2])));
  EXPECT_EQ(go->GetComponent<Shiny>()->gleam, 3);
  EXPECT_EQ(go->GetComponents<Egg>().size(), 2u);
  EXPECT_EQ(go->GetComponents<Shiny>().size(), 2u);
  EXPECT_EQ(go->GetComponent<Transform>(), &go->transform());
  EXPECT_EQ(ComponentCast<Egg>(nullptr), nullptr);
}

TEST_F(ComponentCastTest, FindsInChildrenAndParentsThroughInterfaces) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", &root->transform());
  GoldEgg* egg = child->AddComponent<GoldEgg>();
  root->AddComponent<Lamp>();
  EXPECT_EQ(root->GetComponentInChildren<Pickable>(), static_cast<Pickable*>(egg));
  EXPECT_EQ(child->GetComponentInParent<Shiny>(), static_cast<Shiny*>(egg));
  EXPECT_EQ(root->GetComponentsInChildren<Shiny>().size(), 2u);
}

}  // namespace
