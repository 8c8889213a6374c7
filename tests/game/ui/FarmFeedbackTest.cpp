// What a player hears and feels of the farm's moments: each has its sound, the unlock and the
// purchase a pulse, and the stored switches silence them.
#include <gtest/gtest.h>

#include <vector>

#include "data/tuning/ELevelType.h"
#include "farm/areas/AreaUnlockBase.h"
#include "feedback/AudioSwitches.h"
#include "feedback/GameSounds.h"
#include "feedback/VibrateHelper.h"
#include "game/ui/GameUIFixture.h"
#include "platform/device/Sound.h"
#include "platform/device/Vibration.h"
#include "runtime/events/EventCenter.h"

namespace uitest {
namespace {

// The sound counts and the pulse list only grow while a test runs, so each check below reads a
// running total or the newest entry instead of clearing them between steps.
class FarmFeedbackTest : public GameUITest {
 protected:
  AreaUnlockBase* ALockedArea() const {
    // Takes the first area under the farm that is still locked, so the test doesn't depend on
    // which areas the loaded farm starts with open. Null means none is locked.
    for (AreaUnlockBase* a : game_->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
      if (!a->IsUnlock()) return a;
    return nullptr;
  }
  static int Heard(const char* effect) { return engine::Sound::Get().Count(effect); }
  static const std::vector<engine::Vibration::Pulse>& Pulses() { return engine::Vibration::Get().pulses(); }
};

TEST_F(FarmFeedbackTest, EachMomentHasItsSoundAndTheUnlockAndPurchaseAPulse) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  Frames(2);
  EXPECT_EQ(engine::Sound::Get().musicPlaying(), GameSounds::kFarmMusic) << "the music plays";
  // Has to hold before the first unlock: the later totals of 1 prove something only if loading and
  // entering play left the counts empty.
  EXPECT_TRUE(engine::Sound::Get().counts().empty()) << "a farm coming up is not a moment";

  AreaUnlockBase* area = ALockedArea();
  ASSERT_NE(area, nullptr);
  area->SetUnlock();
  Frames(1);
  EXPECT_EQ(Heard(GameSounds::kUnlock), 1);
  ASSERT_FALSE(Pulses().empty());
  EXPECT_EQ(Pulses().back().milliseconds, 500) << "a middle pulse";
  Frames(1);
  EXPECT_EQ(Heard(GameSounds::kUnlock), 1) << "once";

  world().RunFor(1.0);
  EventCenter::Dispatch(EventName::Upgrade, ELevelType::Chicken_CreateEggTime);
  EXPECT_EQ(Heard(GameSounds::kPurchase), 1);
  // The unlock's pulse was 500, so a last entry of 100 can only be a new one from the purchase.
  EXPECT_EQ(Pulses().back().milliseconds, 100) << "a short pulse";

  game_->goldMgr()->AddGold(EGoldType::Coin, 5);
  EXPECT_EQ(Heard(GameSounds::kCoin), 1);
  // No frame runs between the two additions, so the second falls inside the coin sound's quiet
  // time and the total stays at 1.
  game_->goldMgr()->AddGold(EGoldType::Coin, 5);
  EXPECT_EQ(Heard(GameSounds::kCoin), 1) << "a run of coins repeats its sound only so often";
}

TEST_F(FarmFeedbackTest, TheSwitchesSilenceThemAndVibrationOffPulsesNothing) {
  LoadGame();
  // Set before play is entered, so the state change itself meets all three switches off.
  AudioSwitches::Get().SetSoundOn(false);
  AudioSwitches::Get().SetMusicOn(false);
  KV::VibrateHelper::IsVibrateOn(false);
  Enter(EGameState::GamePlaying);
  Frames(2);
  EXPECT_EQ(engine::Sound::Get().musicPlaying(), "");
  ALockedArea()->SetUnlock();
  Frames(1);
  EventCenter::Dispatch(EventName::Upgrade, ELevelType::Chicken_CreateEggTime);
  EXPECT_TRUE(engine::Sound::Get().counts().empty());
  EXPECT_TRUE(Pulses().empty());
  // No state change or frame follows, so the switch alone must bring the farm's music back.
  AudioSwitches::Get().SetMusicOn(true);
  EXPECT_EQ(engine::Sound::Get().musicPlaying(), GameSounds::kFarmMusic) << "the music comes back";
}

}  // namespace
}  // namespace uitest
