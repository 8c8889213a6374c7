// A new game played by walking only where the first-loop guide's arrow points: the finger drags
// the joystick towards the arrow's heading each frame and does nothing else (it taps only the
// preparation panel's start button). The guide must bring the farmer to the first unlock within
// two minutes of play, through each of its steps in order.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "guide/EGuideStep.h"
#include "guide/FirstLoopGuide.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "sim/FarmView.h"
#include "sim/Finger.h"
#include "sim/SimBoot.h"
#include "support/TempDir.h"

namespace sim {
namespace {

class GuidedFirstLoopTest : public ::testing::Test {
 protected:
  // Plays until `done` or `maxSeconds` of play (counted from the start button's press).
  template <class Done>
  bool PlayUntil(engine::World& world, Done done, double maxSeconds) {
    FarmSight sight;
    while (true) {
      finger_.Advance();
      view_.Look(sight);
      if (!sight.startButtons.empty()) {
        if (!finger_.Tapping()) finger_.Tap(sight.startButtons.front().screen);
        pressedStart_ = true;
      } else if (sight.farmUp && pressedStart_) {
        if (playStart_ < 0.0) playStart_ = world.gameTime;
        FirstLoopGuide* guide = engine::SceneManager::Get().FindObjectOfType<FirstLoopGuide>();
        if (guide && steps_.empty()) steps_.push_back(guide->Step());
        if (guide && steps_.back() != guide->Step()) steps_.push_back(guide->Step());
        if (done(guide)) return true;
        if (world.gameTime - playStart_ > maxSeconds) return false;
        engine::Vec2 centre;
        const engine::Vec2* stick = view_.StickCentre(centre) ? &centre : nullptr;
        const engine::Vec2 heading = guide && guide->Pointing()
                                         ? engine::Vec2(guide->Towards().x - sight.farmer.x, guide->Towards().z - sight.farmer.z)
                                         : engine::Vec2(0.f);
        // Within a hand's breadth of where it leads, the farmer stands.
        if (std::hypot(heading.x, heading.y) > 0.15f)
          finger_.Steer(sight.stickMirrored ? -heading : heading, stick);
        else
          finger_.Hold(stick);
      } else if (world.gameTime > 60.0) {
        return false;  // no farm came up
      }
      world.Step();
    }
  }

  farmtest::TempDir data_;
  FarmView view_;
  Finger finger_;
  double playStart_ = -1.0;
  bool pressedStart_ = false;
  std::vector<EGuideStep> steps_;
};

TEST_F(GuidedFirstLoopTest, WalkingWhereTheArrowPointsReachesTheFirstUnlockWithinTwoMinutes) {
  engine::WorldOptions options;
  options.persistentDataPath = data_.Path();
  engine::World world(options);
  std::string error;
  ASSERT_TRUE(EnterGame(world, error)) << error;

  const bool finished = PlayUntil(world, [](const FirstLoopGuide* g) { return g && g->IsFinished(); }, 120.0);
  std::string seen;
  for (EGuideStep s : steps_) seen += std::string(GuideStepName(s)) + " ";
  ASSERT_TRUE(finished) << "steps seen: " << seen << "after " << world.gameTime - playStart_ << " s of play";
  RecordProperty("seconds_to_first_unlock", std::to_string(world.gameTime - playStart_));
  std::cout << "first unlock after " << world.gameTime - playStart_ << " s of play; steps: " << seen << "\n";

  // The loop's steps came in their order (the loop may go round more than once).
  const std::vector<EGuideStep> loop{EGuideStep::FeedMachine, EGuideStep::RackPut, EGuideStep::BoxZone,
                                     EGuideStep::Truck, EGuideStep::Coins, EGuideStep::Plate, EGuideStep::Done};
  std::size_t next = 0;
  for (EGuideStep s : steps_)
    if (next < loop.size() && s == loop[next]) ++next;
  EXPECT_EQ(next, loop.size()) << "steps seen: " << seen;
}

}  // namespace
}  // namespace sim
