/*
 * Exercises DataMgr's upgrade levels from a fresh farm through purchase, saving, reloading and
 * restart, and then the reader of the tuning file behind them. A level selects a row in its type's
 * list: the row gives the value and the price of leaving that level, and the row count is the
 * highest level. Upgrade takes coins from GoldMgr and announces success through EventCenter, while
 * InitLevel reads levels back from SaveMgr. Most expected numbers come from the fixture's small
 * tuning file and its 50 starting coins.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "data/loader/StartupError.h"
#include "data/tuning/DataMgr.h"
#include "data/tuning/UpgradeTuningFile.h"
#include "economy/GoldMgr.h"
#include "platform/loop/Application.h"
#include "game/data/FarmFixture.h"
#include "runtime/events/EventCenter.h"
#include "save/GameSaver.h"
#include "save/SaveMgr.h"

namespace {

class DataMgrTest : public farmtest::FarmFixture {
 protected:
  // The manager is looked up through the given root on each call, so the helper also works with a
  // root built after the world has been replaced. The root must already have its DataMgr, as the
  // result is dereferenced unchecked.
  DataMgr& Data(GameMgr* root) { return *root->dataMgr(); }
};

// What a type should report at level 1: the first row's value and cost, with maxLevel equal to the
// number of rows in its list.
struct ValueCase {
  ELevelType type;
  LevelValue value;
  int maxLevel;
  int cost;
};

TEST_F(DataMgrTest, AFreshGameIsAtLevelOneWithTheFirstRowsValueAndPrice) {
  GameMgr* root = OpenFarm(true);
  ASSERT_NE(root->dataMgr(), nullptr);
  // Chicken_Type rows carry no value, hence the monostate. Worker_MoveSpeed has a single row, so
  // it is already at its last level, yet GetCost still reports that row's 13.
  const ValueCase cases[] = {
      {ELevelType::Chicken_CreateEggTime, 6.5f, 2, 11}, {ELevelType::Chicken_Number, 2, 3, 30},
      {ELevelType::Chicken_Type, std::monostate{}, 2, 70}, {ELevelType::Worker_Number, 0, 2, 12},
      {ELevelType::Worker_MoveSpeed, 3.25f, 1, 13},      {ELevelType::Worker_Capacity, 4, 1, 14},
      {ELevelType::Player_MoveSpeed, 4.75f, 1, 15},      {ELevelType::Player_Capacity, 10, 2, 16},  // row default
  };
  for (const ValueCase& c : cases) {
    // Starts from a value no case expects, so a GetLevel that left its output untouched would be
    // noticed, even for the type that has no value.
    LevelValue value = 99;
    EXPECT_EQ(Data(root).GetLevel(c.type, value), 1) << ToString(c.type);
    EXPECT_EQ(value, c.value) << ToString(c.type);
    EXPECT_EQ(Data(root).GetMaxLevel(c.type), c.maxLevel) << ToString(c.type);
    EXPECT_EQ(Data(root).GetCost(c.type), c.cost) << ToString(c.type);
  }
  // The eight types above are the ones with lists; a number beyond them gets harmless answers
  // instead of an out-of-range row: level 1, no value, maximum 1 and cost 0.
  const auto outside = static_cast<ELevelType>(8);
  LevelValue value = 5;
  EXPECT_EQ(Data(root).GetLevel(outside, value), 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
  EXPECT_EQ(Data(root).GetMaxLevel(outside), 1);
  EXPECT_EQ(Data(root).GetCost(outside), 0);
  farmtest::LogCapture log;
  Data(root).Upgrade(outside);  // a type without a name shows its number
  EXPECT_TRUE(log.Contains("<color=yellow>升级失败，类型为=8，不包含该类型</color>"));
}

TEST_F(DataMgrTest, UpgradeChargesRaisesAndTellsListenersUntilTheLastRow) {
  GameMgr* root = OpenFarm(true);
  GoldMgr* gold = root->goldMgr();
  gold->AddGold(EGoldType::Coin, 950);  // 1000 with the starting 50
  std::vector<std::string> heard;
  struct Listener {
    std::vector<std::string>* heard;
    void OnUpgrade(ELevelType type) { heard->push_back(std::string(ToString(type))); }
    void OnRefresh() { heard->push_back("refresh"); }
  } listener{&heard};
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(&listener, &Listener::OnUpgrade));
  EventCenter::Register(EventName::UpgradeRefreshUI, EventcHandle<>(&listener, &Listener::OnRefresh));
  farmtest::LogCapture log;

  Data(root).Upgrade(ELevelType::Chicken_Number);
  Data(root).Upgrade(ELevelType::Chicken_Number);
  // The price comes from the row being left, not the one being reached: 30 for going from level 1
  // to 2, then 40 for 2 to 3, leaving 930.
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 1000 - 30 - 40);
  EXPECT_TRUE(log.Contains("<color=yellow>升级成功，类型为=Chicken_Number，等级为=3</color>"));
  // Drops the two success messages, so the checks that follow see only what the third attempt
  // logs.
  log.Clear();
  Data(root).Upgrade(ELevelType::Chicken_Number);  // at the last row: nothing is charged
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 930);
  EXPECT_TRUE(log.Contains("<color=yellow>升级失败，类型为=Chicken_Number，已达最大等级</color>"));

  LevelValue value;
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Number, value), 3);
  EXPECT_EQ(value, LevelValue{4});
  // Each success raises Upgrade before UpgradeRefreshUI. Two pairs for three calls show that the
  // refused attempt told nobody.
  EXPECT_EQ(heard, (std::vector<std::string>{"Chicken_Number", "refresh", "Chicken_Number", "refresh"}));
}

TEST_F(DataMgrTest, AnUpgradeTheCoinsDoNotCoverChangesNothingUntilTheyDo) {
  GameMgr* root = OpenFarm(true);
  GoldMgr* gold = root->goldMgr();
  int heard = 0;
  struct Listener {
    int* heard;
    void OnUpgrade(ELevelType) { ++*heard; }
    void OnRefresh() { ++*heard; }
  } listener{&heard};
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(&listener, &Listener::OnUpgrade));
  EventCenter::Register(EventName::UpgradeRefreshUI, EventcHandle<>(&listener, &Listener::OnRefresh));
  farmtest::LogCapture log;

  Data(root).Upgrade(ELevelType::Chicken_Type);  // costs 70, the purse holds 50
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Type), 1);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 50);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(log.Contains("<color=yellow>升级失败，类型为=Chicken_Type，金币不足：需要=70，拥有=50</color>"));
  EXPECT_FALSE(log.Contains("升级成功"));

  // 50 + 20 equals the cost of 70, which pins the comparison as inclusive: a purse that holds just
  // the price is enough and ends at 0.
  gold->AddGold(EGoldType::Coin, 20);  // exactly the price
  Data(root).Upgrade(ELevelType::Chicken_Type);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Type), 2);
  EXPECT_EQ(gold->GetGold(EGoldType::Coin), 0);
  // One purchase counts twice because both events feed the same counter; the failed attempt added
  // nothing.
  EXPECT_EQ(heard, 2);
}

TEST_F(DataMgrTest, LevelsAreSavedOnFocusLossAndLoadedClampedToTheRows) {
  GameMgr* root = OpenFarm(true);
  ASSERT_NE(root->saveMgr(), nullptr);
  root->goldMgr()->AddGold(EGoldType::Coin, 1000);
  Data(root).Upgrade(ELevelType::Chicken_CreateEggTime);
  Data(root).Upgrade(ELevelType::Worker_Number);
  world().focused = false;
  // Called directly on the manager, so this step tests its own saving without the application's
  // focus dispatch. The levels go into SaveMgr here and Flush follows before the entries are
  // altered.
  Data(root).OnApplicationFocus(false);
  root->saveMgr()->Flush();

  // A later run that is no longer a first game.
  SaveMgr& save = *root->saveMgr();
  save.SetSave("Chicken_Number", 7);  // more than the three rows
  save.SetSave("Player_Capacity", 0);     // below the first level: never written by the game
  save.SetSave("Player_MoveSpeed", -5);
  save.Flush();
  // Both first-game flags are cleared before InitLevel runs again. While they are set it leaves
  // stored levels unread, and none of the damaged entries would be noticed.
  root->IsFirstGame = false;
  save.m_isFirstGame = false;
  farmtest::LogCapture log;
  Data(root).InitLevel();
  EXPECT_TRUE(log.Contains("[DataMgr] stored level 7 of Chicken_Number is above the table's last level 3: 3 is used"));
  EXPECT_TRUE(log.Contains("[DataMgr] stored level 0 of Player_Capacity is below 1: the entry is damaged, level 1 is used"));
  EXPECT_TRUE(log.Contains("[DataMgr] stored level -5 of Player_MoveSpeed is below 1"));
  // Exactly three errors, one per altered entry: the valid stored levels must load without
  // complaint.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3);

  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_CreateEggTime), 2);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Worker_Number), 2);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Number), 3);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Player_Capacity), 1);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Worker_Capacity), 1);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Player_MoveSpeed), 1);
  LevelValue value;
  Data(root).GetLevel(ELevelType::Chicken_Number, value);
  // The clamped level also selects the row: 7 becomes 3, and the third row's value is 4.
  EXPECT_EQ(value, LevelValue{4});

  // The next save mends the entries.
  Data(root).OnApplicationFocus(false);
  save.Flush();
  // InitLevel corrected the levels in memory; the focus loss then wrote them over the stored -5
  // and 7.
  EXPECT_EQ(save.SetLoad<std::int32_t>("Player_MoveSpeed"), 1);
  EXPECT_EQ(save.SetLoad<std::int32_t>("Chicken_Number"), 3);
}

TEST_F(DataMgrTest, AMissingKeyKeepsLevelOneAndAFirstGameLoadsNothing) {
  GameMgr* root = OpenFarm(true);
  ASSERT_NE(root->saveMgr(), nullptr);
  SaveMgr& save = *root->saveMgr();
  save.SetSave("Worker_MoveSpeed", 1);
  save.SetSave("Chicken_Type", 2);
  save.Flush();

  // The stored 2 is a valid level for Chicken_Type, so staying at 1 can only come from the
  // first-game rule, not from clamping.
  Data(root).InitLevel();  // still a first game
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Type), 1);

  root->IsFirstGame = false;
  save.m_isFirstGame = false;
  Data(root).InitLevel();
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Type), 2);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_CreateEggTime), 1);  // never stored
}

TEST_F(DataMgrTest, ARestartThroughTheStartSceneRestoresTheLevels) {
  GameMgr* root = OpenFarm(true);
  root->goldMgr()->AddGold(EGoldType::Coin, 1000);
  Data(root).Upgrade(ELevelType::Worker_Number);
  Data(root).Upgrade(ELevelType::Chicken_Number);
  Data(root).Upgrade(ELevelType::Chicken_Number);
  // Sent through the application rather than to DataMgr alone, so the gold and first-game record
  // are stored along with the levels.
  engine::Application::SendFocus(false);  // the record and the levels are written

  // The old world must go before the new one is built, and every pointer into it, root included,
  // is dead from here until OpenFarm returns a new one. Reusing the data path is what carries the
  // save across.
  world_.reset();  // a new process on the same device
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  root = OpenFarm(true);
  EXPECT_FALSE(root->IsFirstGame);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Worker_Number), 2);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_Number), 3);
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Player_MoveSpeed), 1);
  // 1050 less the three prices is 968. The starting 50 isn't granted a second time.
  EXPECT_EQ(root->goldMgr()->GetGold(EGoldType::Coin), 1050 - 12 - 30 - 40);
}

TEST_F(DataMgrTest, AFarmOpenedOnItsOwnNeitherSavesNorLoadsLevels) {
  GameMgr* root = OpenFarm(false);
  // Both first-game flags are cleared in this test, so that the missing start scene is the only
  // reason left for nothing being stored or loaded.
  root->IsFirstGame = false;
  Data(root).Upgrade(ELevelType::Chicken_CreateEggTime);
  Data(root).OnApplicationQuit();
  if (SaveMgr* save = root->saveMgr()) {
    save->m_isFirstGame = false;
    EXPECT_FALSE(save->SetLoad("Chicken_CreateEggTime"));
  }
  Data(root).InitLevel();
  // The 11-coin upgrade was affordable and took effect in memory only; InitLevel starts over from
  // level 1 when it has nothing to load.
  EXPECT_EQ(Data(root).GetLevel(ELevelType::Chicken_CreateEggTime), 1);
}

TEST_F(DataMgrTest, TuningThatIsMissingOrHasAnEmptyListStopsStartUp) {
  Upgrade_ChickenLevelData chicken;
  Upgrade_WorkerLevelData worker;
  Upgrade_PlayerLevelData player;
  try {
    ReadUpgradeTuning("tuning/None.json", chicken, worker, player);
    FAIL();
  } catch (const StartupError& error) {
    EXPECT_STREQ(error.what(), "the game can not start: the upgrade tuning file tuning/None.json is missing");
  }
  // Each text is paired with a fragment its error must contain, so a failure names the cause: an
  // empty list, a row with m_price where the rows use m_cost, and JSON that breaks off.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"m_chickenLevelData": {"m_timeDataList": []}})", "has no row in m_chickenLevelData.m_timeDataList"},
      {R"({"m_chickenLevelData": {"m_timeDataList": [{"m_price": 1}]}})", "m_price"},
      {R"({"m_chickenLevelData": )", "can not be read"},
  };
  for (const auto& [text, reason] : bad) {
    content.Write("tuning/Bad.json", std::string(text));
    Upgrade_ChickenLevelData c;
    Upgrade_WorkerLevelData w;
    Upgrade_PlayerLevelData p;
    try {
      ReadUpgradeTuning("tuning/Bad.json", c, w, p);
      // Unlike FAIL above, which leaves the test, this records the failure and lets the remaining
      // texts run.
      ADD_FAILURE() << text;
    } catch (const StartupError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

// Uses no fixture, so the content root isn't redirected and the game's own tuning file is read.
// Edits to that file must keep these rules.
TEST(UpgradeTuningContentTest, TheShippedTuningHasARowForEveryLevelOfEveryList) {
  Upgrade_ChickenLevelData chicken;
  Upgrade_WorkerLevelData worker;
  Upgrade_PlayerLevelData player;
  ReadUpgradeTuning(DataMgr::kDefaultTuningFile, chicken, worker, player);
  EXPECT_GE(chicken.DataList_CreateEggTime().size(), 2u);
  EXPECT_EQ(worker.DataList_Number().front().Number(), 0);  // no hired worker before the first purchase
  // Capacity must rise strictly from row to row, so no purchase leaves the player with the same or
  // less. Starting at 1 gives each row a predecessor.
  for (std::size_t i = 1; i < player.DataList_Capacity().size(); ++i)
    EXPECT_GT(player.DataList_Capacity()[i].Capacity(), player.DataList_Capacity()[i - 1].Capacity());
}

}  // namespace
