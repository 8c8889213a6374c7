// The state panels of the real UI scene: which panel shows in which game state, and what their
// buttons do when a finger taps them.
#include <gtest/gtest.h>

#include <vector>

#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "core/GameLevelManager.h"
#include "data/loader/GameConsts.h"
#include "game/ui/GameUIFixture.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventHandle.h"
#include "runtime/events/EventManager.h"
#include "save/GameSaver.h"

namespace uitest {
namespace {

const char* kPrepare = "UIMgr/GamePrepare/Root";
const char* kPlaying = "UIMgr/GamePlaying/Root";
const char* kWin = "UIMgr/GameWin/Root";
const char* kLose = "UIMgr/GameLose/Root";
const char* kShop = "UIMgr/GameShop/Root";
const char* kDebug = "UIMgr/Debug/Root";

// Filled by position, so the order of the fields is part of each table row: {false, true, false,
// false, false, false} means the playing panel alone. A new panel belongs at the end, with a value
// added to each row.
struct Visible {
  bool prepare, playing, win, lose, shop, debug;
};

// An empty path checks the preparation state itself, because LoadGame already ends there.
struct StateCase {
  const char* label;
  std::vector<EGameState> path;  // entered in turn after the preparation state
  Visible visible;
};

// Lets GoogleTest name a failing case by its label instead of printing the struct's bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.label; }

// Uses the developer's fixture because the table expects the debug button in the preparation
// state.
class PanelStatesTest : public DeveloperUITest, public ::testing::WithParamInterface<StateCase> {
 protected:
  Visible Now() const {
    // Must list the panels in the order of the struct's fields; a swap would compile and compare
    // the wrong panels.
    return {Shown(kPrepare), Shown(kPlaying), Shown(kWin), Shown(kLose), Shown(kShop), Shown(kDebug)};
  }
};

// Compares field by field with EXPECT, so a failure names the panel and the remaining panels are
// still checked.
void ExpectVisible(const Visible& got, const Visible& want, const char* label) {
  EXPECT_EQ(got.prepare, want.prepare) << label << ": preparation panel";
  EXPECT_EQ(got.playing, want.playing) << label << ": playing panel";
  EXPECT_EQ(got.win, want.win) << label << ": win panel";
  EXPECT_EQ(got.lose, want.lose) << label << ": lose panel";
  EXPECT_EQ(got.shop, want.shop) << label << ": shop panel";
  EXPECT_EQ(got.debug, want.debug) << label << ": debug button";
}

TEST_P(PanelStatesTest, EachStateShowsItsPanels) {
  const StateCase& c = GetParam();
  LoadGame();
  // The states follow each other with no frames between, so the result also covers what an earlier
  // panel leaves behind when the next state arrives.
  for (EGameState state : c.path) Enter(state);
  ExpectVisible(Now(), c.visible, c.label);
}

// The debug button is expected only in the two rows that end in the preparation state. The
// preparation panel shows in those and in the plain shop row, but not once a win follows the shop.
INSTANTIATE_TEST_SUITE_P(
    States, PanelStatesTest,
    ::testing::Values(
        StateCase{"prepare", {}, {true, false, false, false, false, true}},
        StateCase{"playing", {EGameState::GamePlaying}, {false, true, false, false, false, false}},
        StateCase{"win", {EGameState::GamePlaying, EGameState::GameWin}, {false, false, true, false, false, false}},
        StateCase{"lose", {EGameState::GamePlaying, EGameState::GameLose}, {false, false, false, true, false, false}},
        // The shop opens over the preparation panel, which keeps showing.
        StateCase{"shop", {EGameState::Shop}, {true, false, false, false, true, false}},
        // The shop panel does not listen to the other states: a win from the shop leaves it up.
        StateCase{"win from the shop", {EGameState::Shop, EGameState::GameWin}, {false, false, true, false, true, false}},
        StateCase{"prepare again after a loss", {EGameState::GamePlaying, EGameState::GameLose, EGameState::GamePrepare},
                  {true, false, false, false, false, true}}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so spaces are
      // dropped: "win from the shop" becomes "winfromtheshop". Two labels that differ only in
      // spaces would clash.
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(GameUITest, AtLoadEveryPanelIsHiddenTheOverlayIsSetUpAndTheFarmerMayMove) {
  // Loads the two scenes by hand because LoadGame would go on to the preparation state, which
  // shows a panel.
  game_ = LoadFarm("Farm_01");
  ASSERT_NE(game_, nullptr);
  // Cleared after the farm is loaded and before the UI is, so finding it true at the end shows
  // that the UI's start set it.
  game_->playerMgr()->player()->m_isStart = false;
  ASSERT_NE(LoadUI(), nullptr);
  Frames(1);
  for (const char* panel : {kPrepare, kPlaying, kWin, kLose, kShop, kDebug, "UIMgr/DebugInfo/Root"})
    EXPECT_FALSE(Shown(panel)) << panel;
  EXPECT_FALSE(Shown("UIMgr/GameStart"));
  EXPECT_FALSE(Shown("UIMgr/GameOver"));
  EXPECT_FALSE(Shown("UIMgr/OnGame/Upgrade/ChickenPanel"));
  EXPECT_FALSE(Shown("UIMgr/OnGame/Upgrade/WorkerPanel"));
  EXPECT_TRUE(Shown("UIMgr/OnGame/MoneyCounter"));
  EXPECT_TRUE(game_->playerMgr()->player()->m_isStart) << "the start panel starts the farmer";
}

TEST_F(GameUITest, TheStartAndShopButtonsDriveTheStates) {
  LoadGame();
  // Counting begins after LoadGame, whose own entry into the preparation state is therefore not
  // included; the 1 below belongs to closing the shop.
  int prepares = 0;
  EventManager::Instance()->AddListener(EEventType::Game_Prepare, EventHandle([&](IEvent&) {
                                          ++prepares;
                                          return true;
                                        }));
  Tap("UIMgr/GamePrepare/Root/ShopBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::Shop);
  EXPECT_TRUE(Shown(kShop));
  EXPECT_TRUE(Shown(kPrepare));

  Tap("UIMgr/GameShop/Root/Box/CloseBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
  EXPECT_EQ(prepares, 1) << "closing the shop prepares again";
  EXPECT_FALSE(Shown(kShop));
  EXPECT_TRUE(Shown(kPrepare));

  Tap("UIMgr/GamePrepare/Root/StartBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePlaying);
  // Built by hand because the helper that collects these values belongs to the fixture with
  // parameters. The braces follow the same field order.
  ExpectVisible(Visible{Shown(kPrepare), Shown(kPlaying), Shown(kWin), Shown(kLose), Shown(kShop), Shown(kDebug)},
                {false, true, false, false, false, false}, "after start");
}

TEST_F(DeveloperUITest, ThePlayingPanelsWinAndLoseButtonsEndTheLevel) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  Tap("UIMgr/GamePlaying/Root/WinBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameWin);
  EXPECT_TRUE(Shown(kWin));
  EXPECT_FALSE(Shown(kPlaying));

  // Both buttons sit on the playing panel, so play is entered again before the second one can be
  // tapped. This also has to take the win panel down, as the last check confirms.
  Enter(EGameState::GamePlaying);
  Tap("UIMgr/GamePlaying/Root/LoseBtn");
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GameLose);
  EXPECT_TRUE(Shown(kLose));
  EXPECT_FALSE(Shown(kWin));
}

TEST_F(DeveloperUITest, TheCoinButtonsAddAndTakeSavedCoinsButNeverMoreThanHeld) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  // A reference into the saved record, so the checks read what the buttons did to the save itself
  // and not a copy.
  ObjItem& coin = *GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
  // Written straight to the field, not through Add or Reduce, to give the steps below a known
  // start.
  coin.count = 300;
  int reduces = 0;
  EventManager::Instance()->AddListener(EEventType::Logic_ReduceItem, EventHandle([&](IEvent&) {
                                          ++reduces;
                                          return true;
                                        }));
  // This button takes 500, more than the 300 held. The whole step is refused: the count isn't cut
  // to 0 and no reduce event is raised.
  Tap("UIMgr/GamePlaying/Root/ReduceCoinBtn");
  EXPECT_EQ(coin.count, 300);
  EXPECT_EQ(reduces, 0);

  Tap("UIMgr/GamePlaying/Root/AddCoinBtn");
  // 300 and the button's 2000 make 2300; taking 500 then leaves 1800, with exactly one reduce
  // event.
  EXPECT_EQ(coin.count, 2300);
  Tap("UIMgr/GamePlaying/Root/ReduceCoinBtn");
  EXPECT_EQ(coin.count, 1800);
  EXPECT_EQ(reduces, 1);
  EXPECT_EQ(Coins(), 1800) << "the purse is the saved coin item";
}

TEST_F(GameUITest, TheNextAndRestartButtonsMoveTheLevelFlow) {
  LoadGame();
  Enter(EGameState::GamePlaying);
  Enter(EGameState::GameLose);
  Tap("UIMgr/GameLose/Root/Box/RestartBtn");
  const LEVEL_DATA* current = GameLevelManager::Instance()->m_currentLevel;
  ASSERT_NE(current, nullptr) << "restart loads the record's current level";
  // With no other level recorded yet, the current level is still the first one.
  EXPECT_EQ(current->ID, GameConsts::LevelFirst);
  Frames(600);  // the scene change ends in the preparation state, with a new UI scene

  // The scene change replaced the UI scene behind the fixture's back. Path lookups and taps go
  // through ui_, so it must point to the new scene before the next tap.
  ui_ = world().scenes().GetSceneByName("GameUI");
  ASSERT_NE(ui_, nullptr);
  EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
  Enter(EGameState::GamePlaying);
  Enter(EGameState::GameWin);
  Tap("UIMgr/GameWin/Root/Box/NextBtn");
  // Next must move both the saved record and the level manager, and they must agree on a level
  // other than the first.
  EXPECT_EQ(GameSaver::Instance().Record().levels.currentLevelID, GameLevelManager::Instance()->m_currentLevel->ID);
  EXPECT_NE(GameLevelManager::Instance()->m_currentLevel->ID, GameConsts::LevelFirst) << "the next level is loading";
}

TEST_F(GameUITest, AReloadedUISceneReactsOnceAndTheOldOneNotAtAll) {
  LoadGame();
  UnloadUI();
  // Gives the unload a frame to settle before the second UI scene comes up.
  Frames(1);
  ASSERT_NE(LoadUI(), nullptr);
  Frames(1);
  // This listener is the sixth one counted below, so removing it or adding another for the win
  // event changes the expected size.
  int shows = 0;
  EventManager::Instance()->AddListener(EEventType::Game_Win, EventHandle([&](IEvent&) {
                                          ++shows;
                                          return true;
                                        }));
  Enter(EGameState::GameWin);
  EXPECT_TRUE(Shown(kWin));
  // Four state panels, one debug panel and this listener make 6. If the unloaded scene had left
  // its five behind, the table would hold 11. Any new listener for the win event, wherever it is
  // added, has to be counted here too.
  EXPECT_EQ(EventManager::Instance()->m_listenerTable[static_cast<int>(EEventType::Game_Win)].size(), 6u)
      << "four state panels, the debug panel and this test: the unloaded scene's listeners are gone";
  // The upgrade stations' events reach the new panels only (the old ones are destroyed).
  EventCenter::Dispatch(EventName::ShowUpgradeChickenUI, true);
  EXPECT_TRUE(Shown("UIMgr/OnGame/Upgrade/ChickenPanel"));
  // Sent with no check of its own: the refresh has to run through the listeners without touching a
  // panel that was destroyed with the old scene.
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  EXPECT_EQ(shows, 1);
}

}  // namespace
}  // namespace uitest
