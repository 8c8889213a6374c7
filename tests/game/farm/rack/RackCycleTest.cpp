// The feeding cycle: taking a feed, eating, laying, the laying pause, and the eggs leaving along
// the conveyor, with what the chickens and the house show at each stage.
#include <gtest/gtest.h>

#include <vector>

#include "game/farm/rack/RackFixture.h"

namespace {

using racktest::kFrame;
using racktest::RackFixture;

// A time that may land one frame either side of the nominal one.
constexpr double kOneFrame = kFrame + 1e-4;

// Drives one rack frame by frame through a feed, the laying and the departure of the eggs,
// checking first the timing and then what chickens and effects show. SetUp adds the rack before
// Open, since opening starts the managers that start the racks, and Open's single frame leaves the
// chickens in place. Each test then hands over feeds and reads the rack's own fields after every
// frame, so a measured time is exact only to a frame.
class RackCycleTest : public RackFixture {
 protected:
  void SetUp() override {
    parts = AddRack("Rack");
    Open();
    rack = parts.rack;
  }

  // The "State" every chicken's shown model holds (all the same), or -2 when they differ.
  int ChickenAnimState() const {
    // An empty chicken list gives -2 as well. The value differs from -1, the test animator's
    // default for "State", so a parameter never set can be told from chickens that disagree.
    int state = -2;
    for (const auto& chicken : rack->m_chickenList) {
      const int s = chicken->m_anim->GetInteger("State");
      if (state != -2 && s != state) return -2;
      state = s;
    }
    return state;
  }

  racktest::RackParts parts;
  AreaRack* rack = nullptr;
};

TEST_F(RackCycleTest, LayingTimeFiveSecondsWithThreeChickens) {
  ASSERT_EQ(rack->m_chickenList.size(), 3u);
  HandOver(rack, 2);
  ASSERT_TRUE(RunUntil([&] { return rack->m_isEat; }, 1.0));
  const double taken = engine::Time::time();

  double laid = -1.0, nextTaken = -1.0;
  std::vector<double> left;
  std::size_t waiting = 0;
  // Eight seconds take in the last egg at 7.4 s but stop before the second feed, taken at 5.5 s,
  // could lay at 10.5 s. Once filled, the stack therefore only shrinks in this window.
  while (engine::Time::time() < taken + 8.0) {
    const bool wasEating = rack->m_isEat;
    Frames(1);
    const double now = engine::Time::time();
    if (laid < 0.0 && !rack->m_eggStack.empty()) {
      laid = now;
      waiting = rack->m_eggStack.size();
      EXPECT_EQ(waiting, 3u) << "one egg per chicken";
    } else if (rack->m_eggStack.size() < waiting) {
      left.push_back(now);
    }
    waiting = rack->m_eggStack.size();
    // The flag is sampled before the frame so that only a change from not eating to eating counts;
    // the first feed's own eating cannot match.
    if (laid >= 0.0 && nextTaken < 0.0 && !wasEating && rack->m_isEat) nextTaken = now;
  }

  EXPECT_NEAR(laid - taken, 5.0, kOneFrame);
  ASSERT_EQ(left.size(), 3u);
  EXPECT_NEAR(left[0] - taken, 5.8, kOneFrame);
  EXPECT_NEAR(left[1] - taken, 6.6, kOneFrame);
  EXPECT_NEAR(left[2] - taken, 7.4, kOneFrame);
  EXPECT_NEAR(nextTaken - taken, 5.5, kOneFrame) << "the second feed after the laying pause";
  EXPECT_FALSE(rack->m_isEggMoving);
}

TEST_F(RackCycleTest, ChickensShowEachStageAndRestWithTheSleepEffectWhenTheStoreIsEmpty) {
  struct Shown {
    EChickenState state;
    int animState;
    bool sleepFx;
    bool eatFx;
  };
  const auto expectShown = [&](const Shown& want, const char* stage) {
    EXPECT_EQ(rack->m_nowChickenState, want.state) << stage;
    EXPECT_EQ(ChickenAnimState(), want.animState) << stage;
    EXPECT_EQ(parts.sleepFx->activeSelf(), want.sleepFx) << stage;
    EXPECT_EQ(parts.eatFx->activeSelf(), want.eatFx) << stage;
  };
  expectShown({EChickenState::Rest, 3, true, false}, "built");

  HandOver(rack, 1);
  ASSERT_TRUE(RunUntil([&] { return rack->m_isEat; }, 1.0));
  // m_isEat turns true before the chickens change state, so the feed being taken and the eating
  // are waited for separately.
  expectShown({EChickenState::Rest, 3, true, false}, "taking the feed");
  ASSERT_TRUE(RunUntil([&] { return rack->m_nowChickenState == EChickenState::Eat; }, 1.0));
  expectShown({EChickenState::Eat, 1, false, true}, "eating");
  ASSERT_NE(rack->m_nowEatFeed.get(), nullptr);
  EXPECT_TRUE(rack->m_nowEatFeed->m_isEating) << "the sack eats down over the laying time";

  EXPECT_EQ(parts.eggFx->playCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return rack->m_nowChickenState == EChickenState::Egg; }, 6.0));
  expectShown({EChickenState::Egg, 2, false, false}, "laying");
  EXPECT_EQ(parts.eggFx->playCount(), 1);

  const double laid = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return rack->m_nowChickenState != EChickenState::Egg; }, 1.0));
  // The same half second lies between laying at 5.0 s and the second feed at 5.5 s in the test
  // above.
  EXPECT_NEAR(engine::Time::time() - laid, 0.5, kOneFrame);
  expectShown({EChickenState::Rest, 3, true, false}, "nothing left to eat");
  EXPECT_FALSE(rack->m_isEat);
}

}  // namespace
