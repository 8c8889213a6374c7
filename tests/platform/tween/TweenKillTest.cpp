#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/object/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class TweenKillTest : public farmtest::WorldTest {
 protected:
  Transform& Make(const char* name) { return GameObject::Create(name)->transform(); }
};

TEST_F(TweenKillTest, KillWithCompletionJumpsToTheEndAndRunsOnCompleteOnce) {
  auto& coin = Make("Coin");
  int completed = 0;
  Tween::Move(coin, {0, 10, 0}, 1.f).OnComplete([&] { ++completed; });
  Tween::Scale(coin, 0.f, 2.f);
  Tween::Rotate(coin, {0, 180, 0}, 1.f).SetLoops(-1).SetEase(Ease::Linear);
  Frames(20);
  EXPECT_TRUE(Tween::IsTweening(coin));
  EXPECT_EQ(Tween::Kill(coin, true), 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin.position(), Vec3(0, 10, 0));
  EXPECT_EQ(coin.localScale(), Vec3(0.f));
  EXPECT_NEAR(coin.eulerAngles().y, 180.f, 1e-3f);  // an endless loop ends at the end of its loop
  EXPECT_FALSE(Tween::IsTweening(coin));
  Frames(70);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin.position(), Vec3(0, 10, 0));
}

TEST_F(TweenKillTest, KillWithoutCompletionStopsInPlaceAndStaysSilent) {
  auto& box = Make("Box");
  int completed = 0, updates = 0;
  Tween::Move(box, {0, 0, 6}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
  Frames(30);
  const Vec3 halfWay = box.position();
  EXPECT_NEAR(halfWay.z, 3.f, 1e-3f);
  const int updatesBefore = updates;
  // Killing through the object finds the tweens of its transform.
  EXPECT_EQ(Tween::Kill(box.gameObject()), 1);
  Frames(60);
  EXPECT_EQ(box.position(), halfWay);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(Tween::Kill(box.gameObject(), true), 0);
}

TEST_F(TweenKillTest, KillReachesOnlyTheObjectsOwnTweensAndAHandleKillsOne) {
  auto& a = Make("A");
  auto& b = Make("B");
  Tween::Move(a, {1, 0, 0}, 1.f);
  Tween onB = Tween::Move(b, {1, 0, 0}, 1.f);
  float value = 0.f;
  Tween linked = Tween::Value(0.f, 1.f, 1.f, [&](float v) { value = v; }).SetLink(&b.gameObject());
  Tween::Kill(a);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_TRUE(Tween::IsTweening(b));
  onB.Kill();
  EXPECT_FALSE(onB.IsActive());
  EXPECT_TRUE(Tween::IsTweening(b.gameObject()));  // the linked value tween
  Frames(60);
  EXPECT_TRUE(linked.IsComplete());
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(b.position(), Vec3(0.f));
}

TEST_F(TweenKillTest, ATweenOnADestroyedObjectEndsWithoutTouchingIt) {
  auto& coin = Make("Coin");
  int calls = 0;
  Tween move = Tween::Move(coin, {5, 0, 0}, 1.f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  auto& label = Make("Label");
  Tween value = Tween::Value(0.f, 1.f, 1.f, [&](float) { ++calls; }).SetLink(&label.gameObject());
  auto& other = Make("Other");
  Tween survivor = Tween::Move(other, {1, 1, 1}, 1.f);
  Frames(10);
  GameObject::Destroy(&coin.gameObject());
  GameObject::DestroyImmediate(&label.gameObject());
  Frames(1);  // the coin goes at the end of this frame and still steps in it
  calls = 0;
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  move.Complete();  // completing an orphan does nothing either
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsComplete());
  EXPECT_TRUE(survivor.IsComplete());
  EXPECT_EQ(World::Current().GetSystem<TweenSystem>().PlayingCount(), 0);
}

TEST_F(TweenKillTest, ACallbackDestroyingTheObjectAtALoopEndEndsTheTweenThere) {
  // The object goes from inside the step that ends a loop; the next loop must not start on it.
  struct Case {
    bool fromStepComplete;  // else from OnUpdate
    int loops;
  };
  for (const Case c : {Case{true, 3}, Case{true, -1}, Case{false, 3}, Case{false, -1}}) {
    auto& coin = Make("Coin");
    int destroyed = 0;
    Tween spin;
    auto destroyAtLoopEnd = [&] {
      if (spin.Elapsed() < 0.5 - 1e-4 || destroyed++) return;
      GameObject::DestroyImmediate(&coin.gameObject());
    };
    spin = Tween::Rotate(coin, {0, 180, 0}, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops);
    if (c.fromStepComplete) spin.OnStepComplete(destroyAtLoopEnd);
    else spin.OnUpdate(destroyAtLoopEnd);
    Frames(45);
    EXPECT_EQ(destroyed, 1) << c.fromStepComplete << " " << c.loops;
    EXPECT_FALSE(spin.IsActive()) << c.fromStepComplete << " " << c.loops;
    EXPECT_FALSE(spin.IsComplete()) << c.fromStepComplete << " " << c.loops;
  }
}

TEST_F(TweenKillTest, APoseTweenLinkedElsewhereStillEndsWithItsTransform) {
  auto& box = Make("Box");
  auto& owner = Make("Owner");
  int calls = 0;
  Tween move = Tween::Move(box, {5, 0, 0}, 1.f).SetLink(&owner.gameObject()).OnUpdate([&] { ++calls; });
  Frames(10);
  EXPECT_TRUE(Tween::IsTweening(owner.gameObject()));
  GameObject::DestroyImmediate(&box.gameObject());
  calls = 0;
  Frames(5);
  move.Complete();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(move.IsComplete());
  EXPECT_FALSE(Tween::IsTweening(owner.gameObject()));
}

TEST_F(TweenKillTest, CallbacksMayStartAndKillTweens) {
  auto& coin = Make("Coin");
  auto& player = Make("Player");
  player.setPosition({0, 0, 10});
  bool collected = false;
  // The coin's two-phase flight: rise, then fly to where the player is when the rise ends.
  Tween::Move(coin, {0, 2, 0}, 0.5f).OnComplete([&] {
    Tween::Move(coin, player.position(), 0.5f).OnComplete([&] { collected = true; });
  });
  Frames(30);
  EXPECT_NEAR(coin.position().y, 2.f, 1e-4f);
  player.setPosition({0, 0, -10});  // moving on does not change the second phase's target
  Frames(29);
  EXPECT_FALSE(collected);  // the second phase took its first step the frame after the rise ended
  Frames(1);
  EXPECT_TRUE(collected);
  EXPECT_NEAR(coin.position().z, 10.f, 1e-4f);

  // Completing an object's tweens from inside one of their own steps.
  int completed = 0;
  Tween::Move(coin, {0, 0, 0}, 1.f).OnUpdate([&] { Tween::Kill(coin, true); }).OnComplete([&] { ++completed; });
  Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(coin.position(), Vec3(0.f));
}

TEST_F(TweenKillTest, AFailingSetterEndsItsTweenAndTheOthersGoOn) {
  farmtest::LogCapture log;
  auto& box = Make("Box");
  Tween bad = Tween::Value(0.f, 1.f, 1.f, [](float) { throw std::runtime_error("label gone"); });
  Tween good = Tween::Move(box, {1, 0, 0}, 0.5f);
  Frames(31);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsComplete());
  EXPECT_TRUE(log.Contains("label gone"));
}

}  // namespace
