/*
 * Checks that copying a live object tree gives an independent one. References within the tree must
 * move to the matching parts of the copy, while those leading out of it keep their targets. A tree
 * with a component the registry cannot make is refused before anything is built. The last test
 * covers an Animator, whose settings are copied but whose running state is not.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentError.h"
#include "platform/content/EngineComponents.h"
#include "platform/content/Instantiate.h"

using namespace engine;
using namespace contenttest;

namespace {

// Can be added in code, but the registry has no entry from which to make another.
class Unregistered : public Component {};

TEST_F(ContentTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
  // Plays two parts: a target outside the copied tree, and the parent of the copy.
  GameObject* outside = GameObject::Create("Outside");
  GameObject* chicken = GameObject::Create("Chicken");
  chicken->setTag("Animal");
  chicken->setLayer(4);
  chicken->transform().setLocalPosition(Vec3(1, 2, 3));
  GameObject* head = GameObject::Create("Head", &chicken->transform());
  GameObject* hidden = GameObject::Create("Hidden", &head->transform());
  hidden->SetActive(false);
  auto* root = chicken->AddComponent<Probe>();
  auto* headProbe = head->AddComponent<Probe>();
  headProbe->setEnabled(false);
  root->m_count = 3;
  root->m_rows = {{1, 0.5f}, {2, 1.5f}};
  root->m_mode = Mode::Walk;
  root->m_target = &head->transform();
  root->m_object = outside;
  root->m_peer = headProbe;
  // Mixes an inner, an outer and an empty reference, so each element has to be treated by itself.
  root->m_points = {&hidden->transform(), &outside->transform(), nullptr};
  headProbe->m_peer = root;

  // Cleared here so that the counts below belong to the copy alone.
  g_wakes = {};
  GameObject* copy = Instantiate(*chicken, &outside->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &outside->transform());
  EXPECT_EQ(copy->name(), "Chicken");
  EXPECT_EQ(copy->tag(), "Animal");
  EXPECT_EQ(copy->layer(), 4);
  EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 2, 3));

  Transform* copyHead = copy->transform().Find("Head");
  Transform* copyHidden = copy->transform().Find("Head/Hidden");
  ASSERT_NE(copyHead, nullptr);
  ASSERT_NE(copyHidden, nullptr);
  EXPECT_FALSE(copyHidden->gameObject().activeSelf());
  auto* c = copy->GetComponent<Probe>();
  auto* ch = copyHead->gameObject().GetComponent<Probe>();
  EXPECT_FALSE(ch->enabled());
  EXPECT_EQ(c->m_count, 3);
  ASSERT_EQ(c->m_rows.size(), 2u);
  EXPECT_FLOAT_EQ(c->m_rows[1].rate, 1.5f);
  EXPECT_EQ(c->m_mode, Mode::Walk);
  EXPECT_EQ(c->m_target.get(), copyHead);
  EXPECT_EQ(c->m_peer.get(), ch);
  EXPECT_EQ(ch->m_peer.get(), c);
  EXPECT_EQ(c->m_object.get(), outside) << "a reference outside the copied tree keeps its target";
  ASSERT_EQ(c->m_points.size(), 3u);
  EXPECT_EQ(c->m_points[0].get(), copyHidden);
  EXPECT_EQ(c->m_points[1].get(), &outside->transform());
  EXPECT_EQ(c->m_points[2].get(), nullptr);
  EXPECT_EQ(root->m_target.get(), &head->transform()) << "the original is untouched";
  // Both copied Probes wake, even the disabled one on Head. Only the root's has m_target set,
  // which gives the 1 on the next line.
  EXPECT_EQ(g_wakes.awakes, 2);
  EXPECT_EQ(g_wakes.targetsSetAtAwake, 1) << "the root's copy woke with its references already set";
}

TEST_F(ContentTest, InstantiateRefusesAnUnregisteredComponentAndMakesNothing) {
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<Probe>();
  // The unregistered component sits on a child, so looking at the root alone would miss it.
  GameObject::Create("Lid", &box->transform())->AddComponent<Unregistered>();
  Scene* scene = world().scenes().GetActiveScene();
  const int awakesBefore = g_wakes.awakes;
  try {
    Instantiate(*box);
    FAIL() << "copied a component it cannot make";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.object(), "Box/Lid");
    EXPECT_NE(std::string(e.what()).find("'Unregistered' is not registered"), std::string::npos) << e.what();
  }
  // The one root is Box itself; a half-made copy would make it two.
  EXPECT_EQ(scene->rootCount(), 1);
  EXPECT_EQ(g_wakes.awakes, awakesBefore);
}

TEST_F(ContentTest, InstantiateCarriesAnAnimatorControllerSetInCodeAndStartsTheCopyFromItsDefaults) {
  // Setting State to 1 leads from any state to Work, so the parameter alone decides which state
  // plays.
  const auto controller = AnimatorController::FromText(R"({"parameters": [{"name": "State", "type": "int"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Work", "length": 1, "loop": true}],
      "transitions": [{"from": "Any", "to": "Work",
                       "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]}]})",
                                                       "code");
  // Instantiate refuses unregistered types and the fixture knows only Probe and Marker, so the
  // Animator has to be registered first.
  RegisterEngineComponents();
  auto* original = GameObject::Create("Machine")->AddComponent<Animator>();
  original->SetController(controller);
  original->setSpeed(0.5f);
  original->setKeepStateOnDisable(true);
  original->SetInteger("State", 1);
  Frames(10);
  ASSERT_TRUE(original->IsInState("Work"));
  // Switched off before copying, so its time stands still and can be compared at the end. The copy
  // takes over the disabled flag and is switched on separately.
  original->setEnabled(false);
  const double originalTime = original->normalizedTime();

  Animator* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->controller(), controller.get());
  EXPECT_FLOAT_EQ(copy->speed(), 0.5f);
  EXPECT_TRUE(copy->keepStateOnDisable());
  EXPECT_FALSE(copy->enabled());
  // The original is in Work with State at 1; the copy begins in the first state with the parameter
  // back at 0.
  EXPECT_EQ(copy->currentState(), "Idle");
  EXPECT_EQ(copy->GetInteger("State"), 0);

  copy->setEnabled(true);
  copy->SetInteger("State", 1);
  // Sixty frames are one second, which at speed 0.5 covers half of the one-second state: a
  // normalized time of 0.5.
  Frames(60);
  EXPECT_TRUE(copy->IsInState("Work"));
  EXPECT_NEAR(copy->normalizedTime(), 0.5, 1e-3) << "the copy plays at the original's speed";
  EXPECT_DOUBLE_EQ(original->normalizedTime(), originalTime);
}

}  // namespace
