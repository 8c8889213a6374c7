// The settings panel of the real UI scene: it pauses the game while open, its switches are stored
// and come back at the next run, and a settings file it cannot use is never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/ui/UISettings.h"
#include "farm/areas/AreaUnlockBase.h"
#include "runtime/time/CommonTimeMgr.h"
#include "runtime/time/CommonTimer.h"
#include "feedback/AudioSwitches.h"
#include "feedback/VibrateHelper.h"
#include "game/ui/GameUIFixture.h"
#include "platform/loop/Time.h"
#include "platform/routine/Routine.h"
#include "platform/storage/settings/Settings.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Toggle.h"

namespace uitest {
namespace {

const char* kOpen = "UIMgr/OnGame/SettingsBtn";
const char* kRoot = "UIMgr/Settings/Root";
const std::string kBox = "UIMgr/Settings/Root/Box/";

// Never returns by itself, and holds the counter by reference, so the counter must outlive the
// last frame that can resume it.
engine::Routine CountSeconds(int& seconds) {
  while (true) {
    co_await engine::WaitForSeconds(1.f);
    ++seconds;
  }
}

class SettingsPanelTest : public GameUITest {
 protected:
  std::filesystem::path SettingsFile() const { return dataPath() / engine::Settings::kFileName; }
  void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(dataPath());
    std::ofstream(SettingsFile(), std::ios::binary) << text;
    // Drops what was read before, so the next LoadGame sees the new text. The temporary stream
    // above has already closed the file by then.
    engine::Settings::Reload();
  }
  // Binary on both sides keeps the bytes unchanged, so the result can be compared with what was
  // written. A file that cannot be opened gives an empty string.
  std::string SettingsText() const {
    std::ifstream in(SettingsFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The widget pointer is not checked, so the toggle must exist under kBox.
  bool IsOn(const std::string& toggle) const { return UI<engine::Toggle>(kBox + toggle)->isOn(); }
};

TEST_F(SettingsPanelTest, TheGameStandsStillWhileThePanelIsOpen) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  float progress = 0.f;
  engine::Tween::Value(0.f, 1.f, 2.f, [&](float p) { progress = p; });
  int seconds = 0;
  UI<UISettings>("UIMgr/Settings")->StartRoutine(CountSeconds(seconds));
  bool timerDone = false;
  CommonTimeMgr::Instance()->AddTimer(CommonTimer::Make(1.f, nullptr, false, [&] { timerDone = true; }));
  // A plate being paid, as when the farmer stands on it.
  AreaUnlockBase* plate = nullptr;
  // There is no break, so the last match is used. A price above 100 is meant to keep the plate
  // unpaid through the frames before the pause; the ASSERT_GT on `remaining` confirms it.
  for (AreaUnlockBase* a : game_->gameObject().GetComponentsInChildren<AreaUnlockBase>())
    if (!a->IsUnlock() && a->m_unlockPrice > 100) plate = a;
  ASSERT_NE(plate, nullptr);
  game_->goldMgr()->AddGold(EGoldType::Coin, plate->m_unlockPrice);
  plate->SetUnlockPay(true);
  // About half a second at 60 frames a second: the tween has moved, but the one-second timer and
  // routine have not fired yet.
  Frames(30);
  ASSERT_GT(progress, 0.f);

  Tap(kOpen);
  ASSERT_TRUE(Shown(kRoot));
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  // These three are read after the tap, so frames spent on opening the panel do not count against
  // the pause.
  const float before = progress;
  const double gameTime = engine::Time::time();
  const std::int32_t remaining = plate->m_nowRemainPrice;
  ASSERT_GT(remaining, 0);
  // About three seconds, longer than the two-second tween, the timer and the routine's wait. One
  // that ignored the pause would have finished by now.
  Frames(180);
  EXPECT_EQ(engine::Time::time(), gameTime) << "game time stands still";
  EXPECT_FALSE(timerDone) << "timers stand still";
  EXPECT_EQ(plate->m_nowRemainPrice, remaining) << "a plate being paid stands still";
  EXPECT_EQ(progress, before) << "tweens stand still";
  EXPECT_EQ(seconds, 0) << "routines waiting on game time stand still";

  Tap(kBox + "CloseBtn");
  EXPECT_FALSE(Shown(kRoot));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  Frames(120);
  // 120 frames are about two seconds; 1.9 leaves room for rounding. With the half second before
  // the pause, the tween has had more than its two seconds and ends at exactly 1.
  EXPECT_GT(engine::Time::time(), gameTime + 1.9);
  EXPECT_EQ(progress, 1.f);
  EXPECT_GE(seconds, 1);
  EXPECT_TRUE(timerDone);
  EXPECT_LT(plate->m_nowRemainPrice, remaining) << "paying goes on";
}

TEST_F(SettingsPanelTest, TheSwitchesAreStoredAndComeBackAtTheNextRun) {
  LoadGame();
  Tap(kOpen);
  EXPECT_TRUE(IsOn("SoundTog") && IsOn("MusicTog") && IsOn("VibrateTog")) << "all on when never stored";
  EXPECT_FALSE(Shown(kBox + "SessionNote"));
  Tap(kBox + "SoundTog");
  Tap(kBox + "VibrateTog");
  EXPECT_FALSE(AudioSwitches::Get().soundOn());
  // Music is left alone as a control: a store that switched everything off together would fail
  // here and after the restart.
  EXPECT_TRUE(AudioSwitches::Get().musicOn());
  EXPECT_FALSE(KV::VibrateHelper::IsVibrateOn());
  Tap(kBox + "CloseBtn");

  Restart();
  LoadGame();
  // Read before the panel is opened, so the stored values must be applied by loading the game and
  // not by showing the panel.
  EXPECT_FALSE(AudioSwitches::Get().soundOn());
  EXPECT_TRUE(AudioSwitches::Get().musicOn());
  EXPECT_FALSE(KV::VibrateHelper::IsVibrateOn());
  Tap(kOpen);
  EXPECT_FALSE(IsOn("SoundTog"));
  EXPECT_TRUE(IsOn("MusicTog"));
  EXPECT_FALSE(IsOn("VibrateTog"));
}

TEST_F(SettingsPanelTest, AFileThatCannotBeParsedIsNeverReplacedAndTheChoiceHoldsForTheSession) {
  // The closing brace is missing, which makes the JSON invalid. The second key stands for content
  // that a rewrite from the switches alone would lose.
  const std::string broken = "{\"Sound\": 1, \"TalkingDataAppId\": \"abc\"";
  WriteSettings(broken);
  LoadGame();
  Tap(kOpen);
  EXPECT_TRUE(Shown(kBox + "SessionNote"));
  // All three are tapped because a write from any one of them would change the file.
  Tap(kBox + "SoundTog");
  Tap(kBox + "MusicTog");
  Tap(kBox + "VibrateTog");
  EXPECT_FALSE(AudioSwitches::Get().soundOn()) << "off for this session";
  EXPECT_FALSE(AudioSwitches::Get().musicOn());
  EXPECT_FALSE(KV::VibrateHelper::IsVibrateOn());
  EXPECT_EQ(SettingsText(), broken) << "the file is as it was";
}

TEST_F(SettingsPanelTest, AFileThatCannotBeReadIsLeftAsItIsAndTheChoiceHoldsForTheSession) {
  // A folder where the file should be: it cannot be read, nor replaced without losing it.
  std::filesystem::create_directories(SettingsFile() / "kept");
  engine::Settings::Reload();
  LoadGame();
  Tap(kOpen);
  EXPECT_TRUE(Shown(kBox + "SessionNote"));
  Tap(kBox + "MusicTog");
  EXPECT_FALSE(AudioSwitches::Get().musicOn()) << "off for this session";
  // Checking the inner folder shows that the contents survived too, not just something at that
  // path.
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile() / "kept"));
}

TEST_F(SettingsPanelTest, AValueOfAnotherKindIsTheDefaultForTheRunWithOneLine) {
  // Three cases at once: a text and a list fall back to on, while 0 is a proper value and must
  // still mean off.
  WriteSettings("{\"Sound\": \"loud\", \"Music\": 0, \"Vibrate\": [1]}");
  // Created before LoadGame so that it catches the lines logged while the settings are read.
  farmtest::LogCapture log;
  LoadGame();
  EXPECT_TRUE(AudioSwitches::Get().soundOn());
  EXPECT_FALSE(AudioSwitches::Get().musicOn());
  EXPECT_TRUE(KV::VibrateHelper::IsVibrateOn());
  // Counted instead of searched for once, because a second line about the same setting must fail
  // the test.
  int lines = 0;
  for (const auto& line : log.lines())
    lines += line.message.find("Setting 'Sound'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(log.Contains("Setting 'Vibrate' is not a whole number; it is on for this run"));
  Tap(kOpen);
  EXPECT_FALSE(Shown(kBox + "SessionNote")) << "the file itself is fine: choices are stored";
  // Sound is on by default here, so one tap turns it off and the stored 0 takes the place of
  // "loud".
  Tap(kBox + "SoundTog");
  EXPECT_NE(SettingsText().find("\"Sound\": 0"), std::string::npos);
}

}  // namespace
}  // namespace uitest
