/*
 * Checks that components may destroy things at once from inside their own hooks without a hook
 * running twice or an object being left behind. Each case names the hook that acts, what it
 * destroys and the event that sets it off. The test builds a three-level tree, fires the trigger,
 * and compares the OnDestroy counts in a shared map and the state of the Refs with the expected
 * outcome.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// OnDestroy calls per object name.
std::map<std::string, int> g_onDestroy;

class Witness : public Component {
 public:
  // The object's name is the key, so the owner must still be reachable while OnDestroy runs.
  void OnDestroy() override { ++g_onDestroy[gameObject().name()]; }
};

enum class Hook { Awake, OnDisable, OnDestroy };
enum class Target { OwnObject, Self, Parent };

// Destroys something at once from inside one of its own hooks.
class Destroyer : public Component {
 public:
  Destroyer(Hook hook, Target target) : hook_(hook), target_(target) {}
  void Awake() override {
    if (hook_ == Hook::Awake) Act();
  }
  void OnDisable() override {
    if (hook_ == Hook::OnDisable) Act();
  }
  void OnDestroy() override {
    // Counted before acting, so a hook entered again from within Act would show up as 2. The fixed
    // key keeps this count apart from those of the objects.
    ++g_onDestroy["destroyer"];
    if (hook_ == Hook::OnDestroy) Act();
  }

 private:
  // The target may already be on its way out, for example when OnDestroy destroys the very object
  // whose destruction called it. Such a nested call must neither recurse nor repeat hooks.
  void Act() {
    switch (target_) {
      case Target::OwnObject: GameObject::DestroyImmediate(&gameObject()); break;
      case Target::Self: GameObject::DestroyImmediate(this); break;
      case Target::Parent: GameObject::DestroyImmediate(gameObject().parentObject()); break;
    }
  }
  // Set through the constructor, because Awake can run inside AddComponent, before the caller gets
  // a pointer to set fields on.
  Hook hook_;
  Target target_;
};

enum class Trigger { AddIt, DeactivateObject, DeactivateParent, DestroyComponent, DestroyObject };

struct Case {
  const char* name;
  Hook hook;
  Target target;
  Trigger trigger;
  // The expected outcome. "G" has no flag of its own, since it lives and dies with "C".
  bool parentGone, childGone;
};

class DestroyFromHooksTest : public farmtest::WorldTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The map outlives a single test, so the counts of the previous case have to go first.
  DestroyFromHooksTest() { g_onDestroy.clear(); }
};

// The destroyer sits on "C", a child of "P" with a child "G" of its own; every object has a witness.
TEST_P(DestroyFromHooksTest, EveryHookRunsOnceAndTheTreeIsGone) {
  const Case& c = GetParam();
  auto* p = GameObject::Create("P");
  p->AddComponent<Witness>();
  auto* child = GameObject::Create("C", &p->transform());
  child->AddComponent<Witness>();
  GameObject::Create("G", &child->transform())->AddComponent<Witness>();
  // Taken while both objects live; afterwards the raw pointers may dangle, and only the Refs can
  // tell whether the objects still exist.
  Ref<GameObject> parentRef(p), childRef(child);

  // In the Awake cases the destruction happens inside this call, which is why their trigger has
  // nothing left to do and does not touch `child` again.
  Ref<Destroyer> destroyer(child->AddComponent<Destroyer>(c.hook, c.target));
  switch (c.trigger) {
    case Trigger::AddIt: break;
    case Trigger::DeactivateObject: child->SetActive(false); break;
    case Trigger::DeactivateParent: p->SetActive(false); break;
    case Trigger::DestroyComponent: GameObject::DestroyImmediate(destroyer.get()); break;
    case Trigger::DestroyObject: GameObject::DestroyImmediate(child); break;
  }
  Frames(2);

  EXPECT_FALSE(destroyer);
  EXPECT_EQ(g_onDestroy["destroyer"], 1);
  EXPECT_EQ(static_cast<bool>(parentRef), !c.parentGone);
  EXPECT_EQ(static_cast<bool>(childRef), !c.childGone);
  EXPECT_EQ(g_onDestroy["P"], c.parentGone ? 1 : 0);
  EXPECT_EQ(g_onDestroy["C"], c.childGone ? 1 : 0);
  EXPECT_EQ(g_onDestroy["G"], c.childGone ? 1 : 0);
  // Find skips inactive objects, so a "G" that was merely deactivated would not be found either.
  EXPECT_EQ(GameObject::Find("G") != nullptr, !c.childGone && c.trigger != Trigger::DeactivateObject &&
                                                  c.trigger != Trigger::DeactivateParent);
}

// The two flags that end each case are parentGone and childGone: "AwakeDestroysItself" has false,
// false because only the component goes. GoogleTest builds test names from the first field, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyFromHooksTest,
    ::testing::Values(
        Case{"AwakeDestroysItsObject", Hook::Awake, Target::OwnObject, Trigger::AddIt, false, true},
        Case{"AwakeDestroysItself", Hook::Awake, Target::Self, Trigger::AddIt, false, false},
        Case{"OnDisableDestroysItsObjectOnDeactivation", Hook::OnDisable, Target::OwnObject,
             Trigger::DeactivateObject, false, true},
        Case{"OnDisableDestroysItsObjectWhenTheParentIsDeactivated", Hook::OnDisable, Target::OwnObject,
             Trigger::DeactivateParent, false, true},
        Case{"OnDisableDestroysItselfWhileBeingDestroyed", Hook::OnDisable, Target::Self,
             Trigger::DestroyComponent, false, false},
        Case{"OnDestroyDestroysItsObjectWhileItIsDestroyed", Hook::OnDestroy, Target::OwnObject,
             Trigger::DestroyObject, false, true},
        Case{"OnDestroyOfTheComponentDestroysItsObject", Hook::OnDestroy, Target::OwnObject,
             Trigger::DestroyComponent, false, true},
        Case{"OnDestroyDestroysTheParent", Hook::OnDestroy, Target::Parent, Trigger::DestroyObject, true, true},
        Case{"OnDestroyOfTheComponentDestroysTheParent", Hook::OnDestroy, Target::Parent,
             Trigger::DestroyComponent, true, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
