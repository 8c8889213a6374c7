/*
 * Runs tweens of different kinds against a closed formula for where they should be at a given
 * eased progress. The main test crosses a table of kinds with several eases: every pass takes a
 * fresh child of the transformed parent, starts the tween, and compares it at 30 frames and again
 * at 60, where it must complete exactly once. The remaining tests cover what the table leaves out:
 * delays, speed-based paths and the direction of rotation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Compares each component within 0.001; the text names the kind and ease, which the shared loop
// would otherwise not reveal on failure.
void ExpectNear(const Vec3& a, const Vec3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Does not clamp e, so an eased value outside 0 to 1 would extrapolate instead of sticking to an
// end.
Vec3 Lerp(const Vec3& a, const Vec3& b, float e) { return a + (b - a) * e; }

// Every kind of tween on an object under a moved, turned and scaled parent, so world and local
// space differ. Each case starts its tween, reads one observable and says what it should be at
// eased progress e.
struct Kind {
  std::string name;
  // Starts the tween without choosing an ease; the loop sets one afterwards, before the first
  // frame.
  std::function<Tween(Transform&)> start;
  // Single numbers are spread over all three components so that every kind can share one
  // comparison.
  std::function<Vec3(Transform&)> read;
  // Takes progress that is already eased, not time, so one formula serves every ease.
  std::function<Vec3(float e)> expected;
};

class TweenKindsTest : public farmtest::WorldTest {
 protected:
  // The turn and the scale make world and local results differ, so a tween that mixed up the two
  // spaces would miss its expected value.
  TweenKindsTest() {
    parent_ = &GameObject::Create("Parent")->transform();
    parent_->setPosition({10, 0, 0});
    parent_->setEulerAngles({0, 90, 0});
    parent_->setLocalScale({2, 2, 2});
  }
  // Gives each case an untouched child at local (1, 0, 0), so no case starts from where another
  // one ended.
  Transform* Fresh() {
    auto& t = GameObject::Create("Good", parent_)->transform();
    t.setLocalPosition({1, 0, 0});
    return &t;
  }
  Transform* parent_;
};

TEST_F(TweenKindsTest, EachKindEasesThroughItsMidpointAndLandsOnItsEndAtItsDuration) {
  // The parent doubles (1, 0, 0) to (2, 0, 0), its yaw of 90 turns that to (0, 0, -2), and its
  // position adds (10, 0, 0).
  const Vec3 worldStart{10, 0, -2};  // local (1,0,0) under the parent
  // The value tweens have no transform to read back, so their setters write to these two locals,
  // which the table's lambdas capture by reference.
  float floatValue = 0.f;
  Vec3 vecValue{0.f};
  const std::vector<Kind> kinds = {
      {"Move", [](Transform& t) { return Tween::Move(t, {4, 5, 6}, 1.f); },
       [](Transform& t) { return t.position(); }, [&](float e) { return Lerp(worldStart, {4, 5, 6}, e); }},
      {"LocalMove", [](Transform& t) { return Tween::LocalMove(t, {3, 2, 1}, 1.f); },
       [](Transform& t) { return t.localPosition(); }, [](float e) { return Lerp({1, 0, 0}, {3, 2, 1}, e); }},
      {"MoveY", [](Transform& t) { return Tween::MoveY(t, 8.f, 1.f); }, [](Transform& t) { return t.position(); },
       [&](float e) { return Vec3{worldStart.x, 8.f * e, worldStart.z}; }},
      {"Scale", [](Transform& t) { return Tween::Scale(t, 0.f, 1.f); }, [](Transform& t) { return t.localScale(); },
       [](float e) { return Vec3{1.f - e}; }},
      {"Rotate", [](Transform& t) { return Tween::Rotate(t, {0, 180, 0}, 1.f); },
       [](Transform& t) { return t.rotation() * math::Forward; },
       [](float e) { return math::FromEuler({0, 90 + 90 * e, 0}) * math::Forward; }},
      {"LocalRotate", [](Transform& t) { return Tween::LocalRotate(t, {0, -90, 0}, 1.f); },
       [](Transform& t) { return t.localRotation() * math::Forward; },
       [](float e) { return math::FromEuler({0, -90 * e, 0}) * math::Forward; }},
      {"RotateQuaternion",
       [](Transform& t) { return Tween::LocalRotateQuaternion(t, math::AngleAxis(120, math::Up), 1.f); },
       [](Transform& t) { return t.localRotation() * math::Forward; },
       [](float e) { return math::AngleAxis(120 * e, math::Up) * math::Forward; }},
      {"Jump", [](Transform& t) { return Tween::Jump(t, {10, 0, 2}, 3.f, 2, 1.f); },
       [](Transform& t) { return t.position(); },
       [&](float e) {
         // Two hops share the whole progress: the whole part of s counts finished hops and f is
         // the fraction of the current one.
         const float s = e * 2.f, f = s - std::floor(s);
         // A parabola that is 0 at both ends of a hop and 3 at its middle. For e = 0.25, s and f
         // are 0.5 and the hop is 3 * 4 * 0.5 * 0.5 = 3; at e = 0.5 the first hop has landed and f
         // is 0 again.
         const float hop = (e > 0.f && e < 1.f) ? 3.f * 4.f * f * (1.f - f) : 0.f;
         return Lerp(worldStart, {10, 0, 2}, e) + Vec3{0, hop, 0};
       }},
      // Start (1,0,0) then (2,0,0), (2,0,3): 4 units; constant speed along both segments.
      {"LocalPath", [](Transform& t) { return Tween::LocalPath(t, {{2, 0, 0}, {2, 0, 3}}, 1.f); },
       [](Transform& t) { return t.localPosition(); },
       [](float e) {
         // Distance travelled out of 4 units. The first segment uses up 1 and the rest runs along
         // z: e = 0.5 gives d = 2 and the point (2, 0, 1).
         const float d = 4.f * e;
         return d <= 1.f ? Vec3{1 + d, 0, 0} : Vec3{2, 0, d - 1.f};
       }},
      {"ValueFloat",
       [&](Transform&) { return Tween::Value(10.f, 20.f, 1.f, [&](float v) { floatValue = v; }); },
       [&](Transform&) { return Vec3{floatValue}; }, [](float e) { return Vec3{10.f + 10.f * e}; }},
      {"ValueVec3",
       [&](Transform&) { return Tween::Value(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 1.f, [&](const Vec3& v) { vecValue = v; }); },
       [&](Transform&) { return vecValue; }, [](float e) { return Vec3{2, 4, 6} * e; }},
  };
  const Ease eases[] = {kDefaultEase, Ease::Linear, Ease::InCubic, Ease::OutBounce};
  for (const Kind& kind : kinds) {
    for (Ease ease : eases) {
      const std::string what = kind.name + " " + EnumNames<Ease>::Get()[static_cast<int>(ease)];
      Transform* t = Fresh();
      int completed = 0;
      Tween tween = kind.start(*t);
      // For the default entry SetEase is not called, so the tween's own initial ease is what gets
      // compared with kDefaultEase.
      if (ease != kDefaultEase) tween.SetEase(ease);
      tween.OnComplete([&] { ++completed; });
      Frames(30);
      // Every tween in the table lasts 1 s, so elapsed seconds equal linear progress and can go
      // straight into Evaluate.
      ExpectNear(kind.read(*t), kind.expected(Evaluate(ease, static_cast<float>(tween.Elapsed()))), what + " midway");
      EXPECT_TRUE(tween.IsActive()) << what;
      // Stops at frame 59, one before the end, to pin completion to frame 60 exactly.
      Frames(29);
      EXPECT_EQ(completed, 0) << what;
      Frames(1);
      EXPECT_EQ(completed, 1) << what;
      ExpectNear(kind.read(*t), kind.expected(1.f), what + " at the end");
      EXPECT_FALSE(tween.IsActive()) << what;
      Frames(5);
      EXPECT_EQ(completed, 1) << what;
      GameObject::DestroyImmediate(&t->gameObject());
    }
  }
}

TEST_F(TweenKindsTest, StartValuesAreReadWhenTheDelayEnds) {
  Transform* t = Fresh();
  Tween tween = Tween::LocalMove(*t, {0, 0, 0}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frames(10);
  EXPECT_EQ(t->localPosition(), Vec3(1, 0, 0));  // untouched during the delay
  // Moved during the delay. A start read at creation would give x = 0.5 at half way; read at the
  // end of the delay it gives 2.
  t->setLocalPosition({4, 0, 0});
  // 20 frames use up the rest of the 30-frame delay, and 15 are half of the 30-frame move.
  Frames(20 + 15);
  ExpectNear(t->localPosition(), {2, 0, 0}, "half way from where it was when the delay ended");
  Frames(15);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKindsTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
  Transform* t = Fresh();
  int completed = 0;
  // 4 units at 2 units per second: 2 s.
  Tween::LocalPath(*t, {{2, 0, 0}, {2, 0, 3}}, 2.f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
    ++completed;
  });
  // The first of the 2 units covers the segment along x and the second goes 1 unit along z.
  Frames(60);
  ExpectNear(t->localPosition(), {2, 0, 1}, "after 1 s, 2 units along");
  Frames(59);
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);
  ExpectNear(t->localPosition(), {2, 0, 3}, "end");
}

TEST_F(TweenKindsTest, RotateTakesTheShortWayUnlessToldOtherwise) {
  Transform* t = Fresh();
  t->setLocalEulerAngles({0, 350, 0});
  Tween::LocalRotate(*t, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
  Frames(30);
  float yaw = t->localEulerAngles().y;
  // Angles just below 360 are folded to just below 0, so 359.98 reads as -0.02 and the comparison
  // with 0 holds on both sides.
  if (yaw > 180.f) yaw -= 360.f;
  EXPECT_NEAR(yaw, 0.f, 0.05f);  // through 0, not back through 180
  Transform* u = Fresh();
  // 360 is the same orientation as 0, so the short way would not turn at all. This mode makes the
  // full turn, and a quarter of the time gives 90 degrees.
  Tween::LocalRotate(*u, {0, 360, 0}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Frames(15);
  EXPECT_NEAR(u->localEulerAngles().y, 90.f, 0.05f);
}

}  // namespace
