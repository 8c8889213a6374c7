// The level flow: a level's farm and the UI behind the loading screen, then the preparation
// state; next and restart; a level the table does not know; one change per press; and what
// leaving a farm saves.
#include <gtest/gtest.h>

#include "economy/GoldMgr.h"
#include "game/flow/LevelFlowFixture.h"
#include "runtime/events/EventManager.h"

namespace farmtest {
namespace {

TEST_F(LevelFlowTest, TheCurrentLevelLoadsItsFarmAndTheUiThenThePreparationStateBegins) {
  engine::GameObject* listener = engine::GameObject::Create("Listener");
  // The listener must outlive the start scene, which the change unloads before the event is
  // raised.
  engine::GameObject::DontDestroyOnLoad(listener);
  std::vector<std::vector<std::string>> loadedAtPrepare;
  EventManager::Instance()->AddListener(
      EEventType::Game_Prepare,
      [&](IEvent&) {
        // Each event adds one entry with the scenes loaded at that moment, so the list shows both
        // how often the state began and what was ready by then.
        loadedAtPrepare.push_back(Loaded());
        return true;
      },
      listener);

  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmA", "GameUI"}));
  EXPECT_EQ(scenes().GetActiveScene()->name(), "FarmA");
  EXPECT_EQ(built, (std::vector<std::string>{"FarmA", "GameUI"}));
  EXPECT_EQ(controller().GameState(), EGameState::GamePrepare);
  EXPECT_EQ(loadedAtPrepare, (std::vector<std::vector<std::string>>{{"FarmA", "GameUI"}}))
      << "entered once, when the change is complete";
  EXPECT_TRUE(InOrder(Messages(), {"[zub]切换场景完成", "[Kolvi] 加载FarmA场景成功",
                                   "[Kolvi] GameController.GamePrepare()  游戏准备"}));
  EXPECT_EQ(levels().GetCurLevelName(), "Level of FarmA");
  EXPECT_EQ(levels().GetCurLevelIdx(), 1);
  ASSERT_NE(GameMgr::Instance(), nullptr);
  EXPECT_EQ(GameMgr::Instance()->gameObject().scene()->name(), "FarmA");
}

TEST_F(LevelFlowTest, ALevelMissingFromTheTableIsLoggedAndChangesNoScene) {
  // A good level is loaded first, so there is a farm and a state that the refused request could
  // disturb.
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  // Messages of the first change are dropped, so the single error counted below belongs to the
  // unknown id.
  log.Clear();
  EXPECT_FALSE(levels().LoadLevel(3019999));
  EXPECT_TRUE(log.Contains("[Kolvi] 没有这一关 id=3019999"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_FALSE(changer().IsChanging());
  // Thirty more frames would show a change that began late rather than in the call itself.
  Frames(30);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmA", "GameUI"}));
  EXPECT_EQ(controller().GameState(), EGameState::GamePrepare);
  // The name and index no longer describe FarmA after the refused request, although its scenes
  // stay loaded: they read as for no level.
  EXPECT_EQ(levels().GetCurLevelName(), "无");
  EXPECT_EQ(levels().GetCurLevelIdx(), 0);
}

TEST_F(LevelFlowTest, NextMovesOnLevelByLevelAndAfterTheLastReloadsIt) {
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  // The last step repeats kLevelC because its row has NEXT_ID 0: there is nothing to move on to,
  // so FarmC is loaded again.
  const std::pair<std::int32_t, const char*> steps[] = {{kLevelB, "FarmB"}, {kLevelC, "FarmC"}, {kLevelC, "FarmC"}};
  for (const auto& [id, scene] : steps) {
    // Leaving GamePrepare before each step makes the check at the end of the loop prove that the
    // state was entered anew.
    controller().ChangeState(EGameState::GameWin);
    levels().UnlockLevel();
    ASSERT_TRUE(Changed()) << scene;
    EXPECT_EQ(record().currentLevelID, id);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{scene, "GameUI"}));
    EXPECT_EQ(controller().GameState(), EGameState::GamePrepare);
  }
  EXPECT_EQ(record().GetLevel(kLevelA)->levelState, LevelState::Passed);
  EXPECT_EQ(record().GetLevel(kLevelC)->levelState, LevelState::Passed);
  EXPECT_TRUE(log.Contains("[Kolvi] 这是最后一关 3010103"));
}

TEST_F(LevelFlowTest, PressingNextOrRestartTwiceStartsOneChange) {
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  log.Clear();
  // Of the five requests up to LoadLevel only this one counts. It passes level A and moves the
  // record to B; had the second call counted as well, B would be passed and the record would be on
  // C.
  levels().UnlockLevel();
  levels().UnlockLevel();  // the same frame
  Frames(4);
  levels().UnlockLevel();  // while the old panels still show
  levels().LoadCurrentLevel();
  EXPECT_FALSE(levels().LoadLevel(kLevelA));
  ASSERT_TRUE(Changed());
  EXPECT_EQ(record().currentLevelID, kLevelB) << "one level passed, not two";
  EXPECT_EQ(record().GetLevel(kLevelB)->levelState, LevelState::Unlock);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmB", "GameUI"}));
  EXPECT_EQ(CountOf("[zub]开始切换场景"), 1);
  EXPECT_EQ(CountOf("[Kolvi] GameController.GamePrepare()  游戏准备"), 1);
  EXPECT_EQ(levels().GetCurLevelIdx(), 2);

  // Restart twice: one change again.
  log.Clear();
  levels().LoadCurrentLevel();
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  EXPECT_EQ(CountOf("[zub]开始切换场景"), 1);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmB", "GameUI"}));
}

TEST_F(LevelFlowTest, ACurrentLevelThatLeftTheTableFallsBackToTheFirstLevel) {
  // A record from a run whose level table still had level 3019999.
  record().currentLevelID = 3019999;
  // Restart() throws the world away and builds a new one on the same data folder, so the changed
  // id has to be saved first to reach the next run.
  GameSaver::Instance().Save();
  Restart();

  levels().LoadCurrentLevel();
  // The unknown id is still reported, as in a direct request for it, before the first level is
  // loaded in its place.
  EXPECT_TRUE(log.Contains("[Kolvi] 没有这一关 id=3019999"));
  ASSERT_TRUE(Changed()) << "the game goes on instead of staying on the start scene";
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmA", "GameUI"}));
  EXPECT_EQ(controller().GameState(), EGameState::GamePrepare);
  EXPECT_EQ(record().currentLevelID, kLevelA) << "the record is on a level the table has";

  // The first level can be passed from there.
  levels().UnlockLevel();
  ASSERT_TRUE(Changed());
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"FarmB", "GameUI"}));
}

// Leaving a farm through a level change saves it as a focus loss would.
class LeavingAFarmTest : public LevelFlowTest, public ::testing::WithParamInterface<bool> {
 protected:
  // True leaves by moving on to the next level, false by loading the current one again.
  bool next() const { return GetParam(); }
  void Leave() {
    if (next()) levels().UnlockLevel();
    else levels().LoadCurrentLevel();
  }
};

TEST_P(LeavingAFarmTest, KeepsTheUpgradesBoughtSinceTheLastFocusLoss) {
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  GameMgr* farm = GameMgr::Instance();
  // The raw pointer cannot tell when its object is destroyed. The Ref turns false then, which the
  // check after the change relies on.
  const engine::Ref<GameMgr> left(farm);
  ASSERT_TRUE(farm->IsFirstGame) << "a new player";
  // 50 coins at the start plus 100 here make 150, and the upgrade takes 16, which leaves 134.
  farm->goldMgr()->AddGold(EGoldType::Coin, 100);
  farm->dataMgr()->Upgrade(ELevelType::Player_Capacity);  // 16 coins
  ASSERT_EQ(farm->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
  ASSERT_EQ(farm->goldMgr()->GetGold(EGoldType::Coin), 134);

  // The test sends no focus loss between the purchase and this call, so what the next farm reads
  // back was saved by leaving.
  Leave();
  ASSERT_TRUE(Changed());
  // The manager has to be fetched again, since the old one went with its scene, even when the same
  // farm is loaded.
  GameMgr* again = GameMgr::Instance();
  ASSERT_FALSE(left) << "the farm left was unloaded";
  EXPECT_EQ(again->gameObject().scene()->name(), next() ? "FarmB" : "FarmA");
  EXPECT_FALSE(again->IsFirstGame) << "leaving the first farm ends the first game";
  EXPECT_EQ(again->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2) << "bought, paid and kept";
  EXPECT_EQ(again->goldMgr()->GetGold(EGoldType::Coin), 134);

  // Written to the device, not only kept in memory: the next run starts where this one left.
  Restart();
  levels().LoadCurrentLevel();
  ASSERT_TRUE(Changed());
  EXPECT_EQ(GameMgr::Instance()->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
  EXPECT_EQ(GameMgr::Instance()->goldMgr()->GetGold(EGoldType::Coin), 134);
  // Leaving by "next" also moved the saved level on to B, while a restart kept A.
  EXPECT_EQ(record().currentLevelID, next() ? kLevelB : kLevelA);
}

INSTANTIATE_TEST_SUITE_P(NextOrRestart, LeavingAFarmTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Next" : "Restart"; });

}  // namespace
}  // namespace farmtest
