// The player's build and the developer's, and a farm that completes: what each shows, what the
// win button does once every area is open, and the count of developer controls pressed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameLevelManager.h"
#include "core/ui/UIGamePlaying.h"
#include "core/ui/UIGameWin.h"
#include "data/loader/DICT_LEVEL.h"
#include "data/loader/GameConsts.h"
#include "debug/DeveloperControls.h"
#include "farm/areas/AreaUnlockBase.h"
#include "game/ui/GameUIFixture.h"
#include "platform/anim/ParticleEffect.h"
#include "feedback/GameSounds.h"
#include "platform/device/Sound.h"
#include "platform/device/Vibration.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/settings/Settings.h"
#include "save/GameSaver.h"

namespace uitest {
namespace {

// Ends in a slash so a control's name can be appended; the other paths below are complete. Being a
// plain char pointer, it needs a std::string around it before a literal is added.
const char* kPlaying = "UIMgr/GamePlaying/Root/";
// WinBtn is left out because it follows a second rule: it also shows to a player once the farm is
// complete, so the tests check it apart.
const std::vector<std::string> kDeveloperButtons{"LoseBtn", "AddCoinBtn", "ReduceCoinBtn"};
const char* kDebug = "UIMgr/Debug/Root";
const char* kBanner = "UIMgr/GamePlaying/Root/CompleteBanner";
const char* kWinBody = "UIMgr/GameWin/Root/Box/Body";

class PlayerBuildTest : public GameUITest {
 protected:
  std::vector<AreaUnlockBase*> Areas() const {
    return game_->gameObject().GetComponentsInChildren<AreaUnlockBase>(true);
  }
  // Every area but `left` open.
  void OpenAllBut(int left) {
    // Areas already open count towards the total, so `left` is about the whole farm and not about
    // what this call opens. With 10 areas, 3 of them open and `left` at 1, six are unlocked: at 9
    // open, 10 - 9 is no longer above 1. If no more than `left` are locked, nothing changes.
    std::vector<AreaUnlockBase*> areas = Areas();
    int open = 0;
    for (AreaUnlockBase* a : areas) open += a->IsUnlock() ? 1 : 0;
    for (AreaUnlockBase* a : areas)
      if (!a->IsUnlock() && static_cast<int>(areas.size()) - open > left) {
        a->SetUnlock();
        ++open;
      }
  }
  // Adds up plays, so a burst that has already ended still counts. Effects are matched by object
  // name, and a wrong name would also give 0; the celebration test's check for more than 0 is what
  // shows that the name matches.
  int Sparks() const {
    int plays = 0;
    for (engine::ParticleEffect* fx : engine::SceneManager::Get().FindObjectsOfType<engine::ParticleEffect>(true))
      if (fx->gameObject().name() == "FarmCompleteSparks") plays += fx->playCount();
    return plays;
  }
};

TEST_F(PlayerBuildTest, APlayerSeesNoDeveloperControl) {
  LoadGame();
  EXPECT_FALSE(Shown(kDebug)) << "no debug button while preparing";
  Enter(EGameState::GamePlaying);
  for (const std::string& b : kDeveloperButtons) EXPECT_FALSE(Shown(kPlaying + b)) << b;
  EXPECT_FALSE(Shown(std::string(kPlaying) + "WinBtn")) << "the farm is not complete";
  // Going back to preparation repeats the first check, in case play leaves the debug button
  // showing.
  Enter(EGameState::GamePrepare);
  EXPECT_FALSE(Shown(kDebug));
  EXPECT_EQ(DeveloperControls::Get().presses(), 0);
}

struct DeveloperSwitch {
  const char* label;
  // Pasted into the JSON unquoted: 1 becomes a number, while a text value must bring its own
  // escaped quotes. With nullptr no file is written.
  const char* stored;  // the settings file's DeveloperMode entry, or nothing
  bool shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeveloperSwitch. Failures then print the label instead of raw bytes.
void PrintTo(const DeveloperSwitch& s, std::ostream* os) { *os << s.label; }

class DeveloperSettingTest : public PlayerBuildTest, public ::testing::WithParamInterface<DeveloperSwitch> {};

TEST_P(DeveloperSettingTest, TheStoredSettingShowsThemAndNothingElseDoes) {
  if (const char* stored = GetParam().stored) {
    std::filesystem::create_directories(dataPath());
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Reload. Both must come before LoadGame, whose result the checks read.
    std::ofstream(dataPath() / engine::Settings::kFileName) << "{\"DeveloperMode\": " << stored << "}";
    engine::Settings::Reload();
  }
  LoadGame();
  EXPECT_EQ(Shown(kDebug), GetParam().shown);
  Enter(EGameState::GamePlaying);
  for (const std::string& b : kDeveloperButtons) EXPECT_EQ(Shown(kPlaying + b), GetParam().shown) << b;
  // The farm is not complete here, so the setting alone decides whether the win button shows.
  EXPECT_EQ(Shown(std::string(kPlaying) + "WinBtn"), GetParam().shown);
}

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores. AText stores the string "1", which must not pass for the number 1.
INSTANTIATE_TEST_SUITE_P(Settings, DeveloperSettingTest,
                         ::testing::Values(DeveloperSwitch{"Absent", nullptr, false}, DeveloperSwitch{"On", "1", true},
                                           DeveloperSwitch{"Off", "0", false},
                                           DeveloperSwitch{"AText", "\"1\"", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DeveloperUITest, EachDeveloperControlCountsItsPresses) {
  LoadGame();
  Tap("UIMgr/Debug/Root/DebugBtn");
  Tap("UIMgr/Debug/Root/DebugPanel/Playing/AddCoinBtn");
  Enter(EGameState::GamePlaying);
  Tap(std::string(kPlaying) + "AddCoinBtn");
  Tap(std::string(kPlaying) + "ReduceCoinBtn");
  // Tapped last because it leaves GamePlaying, the state the other two buttons were tapped in.
  // Together with the two debug taps that makes the five presses expected below.
  Tap(std::string(kPlaying) + "WinBtn");  // a farm not complete: a developer's shortcut
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameWin);
  EXPECT_EQ(DeveloperControls::Get().presses(), 5);
}

TEST_F(PlayerBuildTest, TheLastAreaOpeningCelebratesAndBringsTheWinButton) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  OpenAllBut(1);
  Frames(2);
  EXPECT_FALSE(Shown(std::string(kPlaying) + "WinBtn")) << "one area is still locked";
  EXPECT_FALSE(Shown(kBanner));
  // Taken after the other areas have opened, so pulses from those do not count as the
  // celebration's. The ASSERT_GT on it also guarantees that back() has an element to read.
  const std::size_t pulses = engine::Vibration::Get().pulses().size();
  OpenAllBut(0);
  Frames(2);
  EXPECT_TRUE(Shown(std::string(kPlaying) + "WinBtn"));
  EXPECT_TRUE(Shown(kBanner));
  const std::vector<UIGamePlaying*> panels = engine::SceneManager::Get().FindObjectsOfType<UIGamePlaying>();
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_TRUE(panels[0]->Celebrating());
  EXPECT_GT(Sparks(), 0) << "sparks round the farmer";
  ASSERT_GT(engine::Vibration::Get().pulses().size(), pulses);
  EXPECT_EQ(engine::Vibration::Get().pulses().back().milliseconds, 1000) << "a long pulse";
  // Counted from the start of the test, so exactly 1 also shows that opening the earlier areas did
  // not play it.
  EXPECT_EQ(engine::Sound::Get().Count(GameSounds::kFarmComplete), 1);
  world().RunFor(FarmCelebration::kSeconds + 0.5);
  EXPECT_FALSE(Shown(kBanner)) << "the banner goes";
  EXPECT_TRUE(Shown(std::string(kPlaying) + "WinBtn")) << "the button stays";

  Tap(std::string(kPlaying) + "WinBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameWin);
  // The same button counts as a press on an unfinished farm; here the count must stay at 0.
  EXPECT_EQ(DeveloperControls::Get().presses(), 0) << "winning a complete farm is the player's own move";
  EXPECT_EQ(TextOf(kWinBody), UIGameWin::kNextFarmText);
  EXPECT_EQ(TextOf("UIMgr/GameWin/Root/Box/NextBtn/Label"), UIGameWin::kNextText);
  Tap("UIMgr/GameWin/Root/Box/NextBtn");
  Frames(600);
  // The expected farm comes from the level table, so a change in the order of farms needs no
  // change here.
  const LEVEL_DATA* first = DICT_LEVEL::Para().Find(GameConsts::LevelFirst);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(GameLevelManager::Instance()->m_currentLevel, nullptr);
  EXPECT_EQ(GameLevelManager::Instance()->m_currentLevel->ID, first->NEXT_ID) << "the next farm";
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
}

TEST_F(PlayerBuildTest, ACompleteFarmShowsItsWinButtonAfterARestartWithoutCelebratingAgain) {
  LoadGame();
  // Opened before play is entered, and the run ends there. The second run therefore finds the farm
  // already complete, with no last area opening in it to celebrate.
  OpenAllBut(0);
  LoseFocus();
  Restart();
  LoadGame();
  Enter(EGameState::GamePlaying);
  Frames(2);
  EXPECT_TRUE(Shown(std::string(kPlaying) + "WinBtn"));
  EXPECT_FALSE(Shown(kBanner));
  EXPECT_EQ(Sparks(), 0);
}

TEST_F(PlayerBuildTest, AfterTheLastFarmTheWinPanelSaysEveryFarmIsDone) {
  LoadGame();
  std::int32_t last = GameConsts::LevelFirst;
  // Follows NEXT_ID from the first farm and stops at a 0 or at an ID without a row, so `last`
  // stays on a row that exists. With 1 leading to 2 and 2 to 0, it ends at 2. The chain must have
  // an end, or the loop would not finish.
  while (const LEVEL_DATA* row = DICT_LEVEL::Para().Find(last)) {
    if (row->NEXT_ID == 0 || !DICT_LEVEL::Para().Find(row->NEXT_ID)) break;
    last = row->NEXT_ID;
  }
  // Set directly instead of playing through the farms, and before GameWin is entered, since the
  // panel's texts are expected to match this level.
  GameLevelManager::Instance()->m_currentLevel = DICT_LEVEL::Para().Find(last);
  Enter(EGameState::GamePlaying);
  Enter(EGameState::GameWin);
  EXPECT_EQ(TextOf(kWinBody), UIGameWin::kAllDoneText);
  EXPECT_EQ(TextOf("UIMgr/GameWin/Root/Box/NextBtn/Label"), UIGameWin::kAgainText);
}

}  // namespace
}  // namespace uitest
