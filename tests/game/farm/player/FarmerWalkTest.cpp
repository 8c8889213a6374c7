// The farmer steered with the HUD stick: what the stick reads from a drag, where it is drawn, how
// the farmer turns and walks, and what stops him.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "FarmerFixture.h"
#include "data/tuning/DataMgr.h"

namespace {

using farmertest::kScreenCentre;
using engine::Vec2;
using engine::Vec3;

// Tests that use the usual scene call Build first. The two that need a different opening, one
// without play and one without an animator, repeat its steps by hand.
class FarmerWalkTest : public farmertest::FarmerFixture {
 protected:
  // The farmer on the floor, the stick, and the farm opened on its own, which begins play.
  void Build(JoyStick::JoyType type, float radius = 100.f) {
    // The floor, the farmer and the stick must exist before Open, because the start-up looks for
    // the farmer and sets him up. The one frame after it lets play begin. A failed ASSERT here
    // leaves Build but not the calling test.
    AddFloor();
    AddFarmer();
    stick = AddStick(type, radius);
    Open();
    Frames(1);
    ASSERT_TRUE(farmer->m_isStart);
  }

  // Presses at `from`, then holds the finger at `from + drag` for `frames` frames.
  void Hold(Vec2 from, Vec2 drag, int frames) {
    // The press gets a frame of its own, so the stick anchors at `from` before the finger moves.
    // The finger stays down on return, so a caller that wants a second Hold must release first.
    finger.Press(from);
    Frames(1);
    finger.MoveTo(from + drag);
    Frames(frames);
  }

  // Net ground distance scaled to units per second, assuming 60 frames a second: 10 frames
  // covering 0.667 units give 0.667 × 60 / 10 = 4. Height is left out, so settling on the floor
  // does not count. `frames` must be above zero.
  float HorizontalSpeedOver(int frames) {
    const Vec3 before = Position();
    Frames(frames);
    const Vec3 d = Position() - before;
    return std::sqrt(d.x * d.x + d.z * d.z) * 60.f / static_cast<float>(frames);
  }

  // Filled by Build; a test that calls AddStick itself and drops the result leaves these pointers
  // null.
  farmertest::StickParts stick;
};

// One drag and what it must produce. Past the dead zone of a floating stick, direction plus
// anchorShift adds up to the drag; a fixed stick drops whatever exceeds the radius.
struct StickCase {
  std::string name;
  JoyStick::JoyType type;
  float deadZone;
  Vec2 drag;
  Vec2 direction;    // what the stick reads
  Vec2 anchorShift;  // how far the anchor moved from where the finger went down
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StickCase; failures then show the row's name.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }


// GoogleTest accepts letters, digits and underscores in a parameter name, so "inside the radius"
// becomes "inside_the_radius". Names that differ just in punctuation would collide, and duplicates
// are rejected.
std::string CaseName(const std::string& name) {
  std::string out;
  // The cast matters because std::isalnum is undefined for a negative char.
  for (char ch : name) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

class StickTest : public FarmerWalkTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, TheStickReadsTheDragAndDrawsItOnTheCanvas) {
  const StickCase& c = GetParam();
  // Screen point (340, 460), well away from the centre, so a stick drawn at its rest position
  // cannot pass for one drawn at the anchor.
  const Vec2 press = kScreenCentre + Vec2(-200.f, -500.f);
  Build(c.type);
  InputTouch* touch = Touch();
  touch->deadZone = c.deadZone;
  EXPECT_FALSE(stick.background->gameObject().activeSelf()) << "hidden while not touched";

  Hold(press, c.drag, 2);
  ASSERT_TRUE(touch->Clicking());
  EXPECT_NEAR(touch->Direction().x, c.direction.x, 1e-3f);
  EXPECT_NEAR(touch->Direction().y, c.direction.y, 1e-3f);
  EXPECT_NEAR(touch->Center().x, press.x + c.anchorShift.x, 1e-3f);
  EXPECT_NEAR(touch->Center().y, press.y + c.anchorShift.y, 1e-3f);
  // Holds for the dead zone row too: the finger counts as moved although the direction reads zero.
  EXPECT_TRUE(touch->Moved());

  // Drawn where the stick reads: the background on the anchor, the handle on the finger (a fixed
  // stick's handle on the anchor plus the clamped direction).
  EXPECT_TRUE(stick.background->gameObject().activeSelf());
  // Subtracting the centre is enough because one screen pixel equals one canvas unit on the
  // default screen.
  const Vec2 anchorOnCanvas = touch->Center() - kScreenCentre;
  // With the 250 drag the fixed handle stops at (-100, -500), 100 from its anchor, while the
  // floating one sits under the finger at (50, -500). The finger is used for the floating stick
  // because in the dead zone the direction is zero yet the handle still follows.
  const Vec2 handleOnCanvas = c.type == JoyStick::JoyType::Fixed ? anchorOnCanvas + touch->Direction()
                                                                 : touch->TouchPoint() - kScreenCentre;
  EXPECT_NEAR(CanvasPoint(stick.background).x, anchorOnCanvas.x, 1e-2f);
  EXPECT_NEAR(CanvasPoint(stick.background).y, anchorOnCanvas.y, 1e-2f);
  EXPECT_NEAR(CanvasPoint(stick.handle).x, handleOnCanvas.x, 1e-2f);
  EXPECT_NEAR(CanvasPoint(stick.handle).y, handleOnCanvas.y, 1e-2f);

  finger.Release();
  Frames(1);
  EXPECT_FALSE(touch->Clicking());
  EXPECT_EQ(touch->Direction(), Vec2(0.f));
  EXPECT_FALSE(stick.background->gameObject().activeSelf()) << "hidden again on release";
  EXPECT_EQ(CanvasPoint(stick.handle), Vec2(0.f)) << "back at rest";
}

// The radius is 100 in each row. A drag of 250 reads as 100, and the remaining 150 either pulls
// the floating anchor along or is lost on the fixed stick.
INSTANTIATE_TEST_SUITE_P(
    Drags, StickTest,
    ::testing::Values(
        StickCase{"inside the dead zone", JoyStick::JoyType::Follow, 5.f, {3.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
        StickCase{"inside the radius", JoyStick::JoyType::Follow, 1.f, {0.f, 60.f}, {0.f, 60.f}, {0.f, 0.f}},
        StickCase{"floating stick past its radius", JoyStick::JoyType::Follow, 1.f, {250.f, 0.f}, {100.f, 0.f},
                  {150.f, 0.f}},
        StickCase{"fixed stick past its radius", JoyStick::JoyType::Fixed, 1.f, {250.f, 0.f}, {100.f, 0.f},
                  {0.f, 0.f}}),
    [](const ::testing::TestParamInfo<StickCase>& info) { return CaseName(info.param.name); });

TEST_F(FarmerWalkTest, InsideTheDeadZoneTheFarmerStillWalksTurningTowardsYawZero) {
  Build(JoyStick::JoyType::Follow);
  farmer->transform().setEulerAngles({0.f, 90.f, 0.f});
  Touch()->deadZone = 5.f;
  const Vec3 start = Position();
  Hold(kScreenCentre + Vec2(0.f, -500.f), {2.f, 0.f}, 30);
  EXPECT_EQ(Touch()->Direction(), Vec2(0.f));
  EXPECT_TRUE(move->IsMove());
  EXPECT_GT(glm::length(Position() - start), 0.5f);
  // Maps yaw to the range around zero, so 359.5 counts as -0.5. After 30 frames of closing a sixth
  // of the gap, about 0.4 of the 90 degrees is left.
  const float yaw = Yaw() > 180.f ? Yaw() - 360.f : Yaw();
  EXPECT_LT(std::abs(yaw), 1.f) << "turned from 90 towards 0, not towards the finger's right";
}

// `facing` must have length 1, since the test uses it as the target of a dot product and to
// measure distance; hence 0.7071 on the diagonals. Mirroring negates both X and Z.
struct TurnCase {
  std::string name;
  bool mirror;
  Vec2 drag;
  Vec3 facing;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }


class TurnTest : public FarmerWalkTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, HeTurnsTowardsTheStickAndWalksAlongHisFacing) {
  const TurnCase& c = GetParam();
  Build(JoyStick::JoyType::Follow);
  move->m_isMirror = c.mirror;
  // 90 frames let even a half turn die out before the facing and the stride are measured.
  Hold(kScreenCentre + Vec2(0.f, -400.f), c.drag, 90);
  EXPECT_NEAR(glm::dot(Forward(), c.facing), 1.f, 1e-3f);
  const Vec3 before = Position();
  Frames(30);
  const Vec3 step = Position() - before;
  // Projecting on the facing counts progress in that direction, so walking backwards or sideways
  // would fail.
  EXPECT_NEAR(glm::dot(step, c.facing), 4.f * 0.5f, 0.05f) << "half a second at 4 units per second";
}

INSTANTIATE_TEST_SUITE_P(Directions, TurnTest,
                         ::testing::Values(TurnCase{"up faces plus Z", false, {0.f, 200.f}, {0.f, 0.f, 1.f}},
                                           TurnCase{"right faces plus X", false, {200.f, 0.f}, {1.f, 0.f, 0.f}},
                                           TurnCase{"down faces minus Z", false, {0.f, -200.f}, {0.f, 0.f, -1.f}},
                                           TurnCase{"up left faces half way to minus X", false, {-200.f, 200.f},
                                                    {-0.70710678f, 0.f, 0.70710678f}},
                                           TurnCase{"down right faces half way to plus X", false, {200.f, -200.f},
                                                    {0.70710678f, 0.f, -0.70710678f}},
                                           TurnCase{"mirrored up faces minus Z", true, {0.f, 200.f}, {0.f, 0.f, -1.f}},
                                           TurnCase{"mirrored right faces minus X", true, {200.f, 0.f},
                                                    {-1.f, 0.f, 0.f}}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return CaseName(info.param.name); });

TEST_F(FarmerWalkTest, TurningIsGradual) {
  Build(JoyStick::JoyType::Follow);
  // Right of the screen: yaw 90. Each frame he swings a sixth (10 × 1/60) of the way; the stick
  // he reads is the one of the frame before.
  Hold(kScreenCentre + Vec2(0.f, -400.f), {200.f, 0.f}, 2);
  // The first frame after the move still reads the zero stick and the second swings 90 / 6 = 15
  // degrees. Five more frames bring him to about 60.
  const float afterOne = Yaw();
  EXPECT_GT(afterOne, 10.f);
  EXPECT_LT(afterOne, 20.f);
  Frames(5);
  EXPECT_GT(Yaw(), afterOne);
  EXPECT_LT(Yaw(), 89.f);
}

// `walking` and `standing` are values of the animator's "State"; carrying raises each by one, from
// 2 to 3 and from 0 to 1.
struct ReleaseCase {
  std::string name;
  bool carrying;
  int walking;
  int standing;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }


class ReleaseTest : public FarmerWalkTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTest, ReleasingStopsHimAndSwitchesToTheStandingAnimation) {
  const ReleaseCase& c = GetParam();
  Build(JoyStick::JoyType::Follow);
  EXPECT_EQ(AnimState(), 0) << "standing from the first frame of play";
  // The pile tells the walk that he carries something.
  pick->PickCallBack(c.carrying);
  Hold(kScreenCentre + Vec2(0.f, -400.f), {0.f, 150.f}, 20);
  EXPECT_EQ(AnimState(), c.walking);
  EXPECT_GT(HorizontalSpeedOver(5), 3.9f);

  finger.Release();
  // Two frames, because the walk reads the stick of the frame before and so sees the release one
  // frame late.
  Frames(2);
  EXPECT_FALSE(move->IsMove());
  EXPECT_EQ(move->m_rigVel, Vec3(0.f));
  EXPECT_EQ(AnimState(), c.standing);
  EXPECT_LT(HorizontalSpeedOver(10), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Loads, ReleaseTest,
                         ::testing::Values(ReleaseCase{"empty handed", false, 2, 0}, ReleaseCase{"carrying", true, 3, 1}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return CaseName(info.param.name); });

TEST_F(FarmerWalkTest, ASpeedUpgradeAppliesAtOnceInMidWalk) {
  Build(JoyStick::JoyType::Follow);
  Hold(kScreenCentre + Vec2(0.f, -400.f), {0.f, 150.f}, 30);
  EXPECT_NEAR(HorizontalSpeedOver(10), 4.f, 0.05f);
  game->dataMgr()->Upgrade(ELevelType::Player_MoveSpeed);
  // Checked before another frame runs, so the upgrade itself must push the new speed to the walk.
  EXPECT_FLOAT_EQ(move->m_moveSpeed, 8.f);
  EXPECT_NEAR(HorizontalSpeedOver(10), 8.f, 0.05f);
  EXPECT_TRUE(Touch()->Clicking()) << "the finger never left";
}

TEST_F(FarmerWalkTest, APressOnTheHudStartsNoDrag) {
  Build(JoyStick::JoyType::Follow);
  AddButton({0.f, 300.f}, {200.f, 100.f});
  const Vec3 start = Position();
  // The press lands in the middle of the button and the finger ends 200 units beyond its edge.
  // Where the press began decides, so leaving the button must not start a drag.
  Hold(kScreenCentre + Vec2(0.f, 300.f), {300.f, 0.f}, 20);
  EXPECT_FALSE(Touch()->Clicking());
  EXPECT_EQ(Touch()->Direction(), Vec2(0.f));
  EXPECT_FALSE(stick.background->gameObject().activeSelf());
  EXPECT_LT(glm::length(Position() - start), 1e-4f);
  finger.Release();
  Frames(1);

  // The same drag started off the HUD steers.
  Hold(kScreenCentre + Vec2(0.f, -500.f), {300.f, 0.f}, 20);
  EXPECT_TRUE(Touch()->Clicking());
  EXPECT_GT(glm::length(Position() - start), 0.5f);
}

TEST_F(FarmerWalkTest, HeStandsStillUntilPlayBegins) {
  AddFloor();
  AddFarmer();
  AddStick(JoyStick::JoyType::Follow, 100.f);
  // Build is not used here because it asserts that play has begun.
  Open(true);  // entered through the start scene: the start panel begins play
  const Vec3 start = Position();
  Hold(kScreenCentre + Vec2(0.f, -400.f), {0.f, 150.f}, 20);
  // The stick already reads the finger; it is the farmer who waits for play.
  EXPECT_TRUE(Touch()->Clicking());
  EXPECT_LT(glm::length(Position() - start), 1e-4f);
  EXPECT_FALSE(farmer->m_isStart);
  game->SetPlayGame();  // what the start panel does
  // The finger is still down from before, so he sets off without a new press.
  Frames(20);
  EXPECT_GT(Position().z - start.z, 0.5f);
}

TEST_F(FarmerWalkTest, AFarmerWithoutAnAnimatorStillWalks) {
  AddFloor();
  AddFarmer();
  // Done before Open so the set-up finds no animator. `anim` dangles from here on, so AnimState
  // must not be called in this test.
  engine::GameObject::DestroyImmediate(&anim->gameObject());
  AddStick(JoyStick::JoyType::Follow, 100.f);
  Open();
  const Vec3 start = Position();
  Hold(kScreenCentre + Vec2(0.f, -400.f), {0.f, 150.f}, 20);
  EXPECT_GT(Position().z - start.z, 0.5f);
  EXPECT_EQ(move->m_animState, EPlayerAnimState::None) << "no animator, no animation state";
}

}  // namespace
