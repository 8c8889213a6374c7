// The whole game started from its start scene on the real content: the loading screen, Farm_01 and
// the UI behind it, the preparation state, the start button; what start-up does with a missing
// start-scene object or a damaged save; and a farm left through the level flow keeping what the
// player built there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ChangeSceneLoading.h"
#include "core/GameBoot.h"
#include "core/GameController.h"
#include "core/GameLevelManager.h"
#include "core/GameMgr.h"
#include "core/GameParts.h"
#include "core/SceneChangeController.h"
#include "core/SetupGame.h"
#include "core/ui/UIGamePrepare.h"
#include "data/tuning/DataMgr.h"
#include "game/farm/integration/FarmPlay.h"
#include "platform/input/InputDriver.h"
#include "platform/loop/Application.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/resources/Content.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"
#include "save/GameSaverApplication.h"
#include "save/GameSaverConstant.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

// The names of the loaded scenes, in load order (kept objects left out).
std::vector<std::string> Loaded() {
  const engine::SceneManager& scenes = engine::SceneManager::Get();
  std::vector<std::string> names;
  for (int i = 0; i < scenes.sceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->name());
  return names;
}

// Each test finds the game already started, because SetUp boots it on the world the base fixture
// made. No frame is run here, so a test still has to drive the game to the preparation state
// itself.
class GameBootTest : public WorldTest {
 protected:
  void SetUp() override {
    // A skip raised in SetUp also keeps the test body from running, so no test goes on to use a
    // world in which nothing was started.
    if (!(GameParts::kAreas && GameParts::kPlayer && GameParts::kWorkers))
      GTEST_SKIP() << "the farm's parts are not all in the game yet";
    Boot();
  }

  // Starts the game in the current world, as a launch of the application does.
  void Boot() {
    // A failed ASSERT leaves just this function. After Relaunch the caller carries on, which is
    // why it checks RunUntilPrepared next.
    ASSERT_TRUE(StartGame(world()));
  }

  // The next launch on the same device.
  void Relaunch() {
    // The old world has to go first: the assignment below would otherwise build the new one while
    // the old still existed. data_ is left alone, so the new world opens the same save directory.
    world_.reset();
    engine::WorldOptions options;
    options.persistentDataPath = data_.Path();
    world_ = std::make_unique<engine::World>(options);
    Boot();
  }

  static GameController& controller() { return *GameController::Instance(); }
};

TEST_F(GameBootTest, StartsFromTheStartSceneToThePreparationState) {
  LogCapture log;
  EXPECT_EQ(Loaded(), std::vector<std::string>{"GameStart"});
  std::vector<float> slider;
  std::vector<float> fill;
  bool prepared = false;
  // The loop ends at the first prepared frame and gives up after 600, so a start that hangs fails
  // the assertion below instead of running forever.
  for (int frame = 0; frame < 600 && !prepared; ++frame) {
    Frames(1);
    // Looked up again on every frame, since the screen is there for just part of the run; frames
    // without it record nothing.
    if (const auto* screen = world().scenes().FindObjectOfType<ChangeSceneLoading>())
      if (const engine::Slider* bar = screen->m_loadSlider.get()) {
        // Repeated values are dropped: 0, 0, 0.4, 0.4, 1 is stored as 0, 0.4, 1. A fall is still a
        // change, so it would be kept and break the sorted check below.
        if (slider.empty() || slider.back() != bar->value()) slider.push_back(bar->value());
        if (const engine::Image* image = bar->fillImage()) fill.push_back(image->fillAmount());
      }
    // Both conditions are needed: the state alone could match while the scene change is still
    // finishing, and the scene list checked below would not be settled.
    prepared = controller().GameState() == EGameState::GamePrepare && !SceneChangeController::Instance()->IsChanging();
  }
  ASSERT_TRUE(prepared);

  ASSERT_FALSE(slider.empty()) << "the loading screen showed";
  EXPECT_TRUE(std::is_sorted(slider.begin(), slider.end())) << "the bar only rises";
  EXPECT_FLOAT_EQ(slider.back(), 1.f);
  ASSERT_FALSE(fill.empty());
  EXPECT_FLOAT_EQ(fill.back(), 1.f) << "the drawn bar is full too";
  // The comparison covers order as well as names: the farm is loaded before the UI, and neither
  // the start scene nor a loading scene is left.
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Farm_01", "GameUI"}));
  EXPECT_EQ(world().scenes().GetActiveScene()->name(), "Farm_01");
  ASSERT_NE(GameMgr::Instance(), nullptr);
  EXPECT_TRUE(GameMgr::Instance()->IsStartGameEnter);
  EXPECT_EQ(GameLevelManager::Instance()->GetCurLevelIdx(), 1);
  const engine::GameObject* app = engine::GameObject::Find(SetupGame::m_gameObjName);
  ASSERT_NE(app, nullptr) << "kept across the change";
  EXPECT_NE(app->GetComponent<GameSaverApplication>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("SetupGame"), nullptr) << "the start scene went";
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

// The screen centre of a widget.
engine::Vec2 ScreenCentre(engine::UIRect& rect) {
  // Layout runs before the rectangle is read, so the centre comes from the current arrangement.
  // That centre is in the widget's own space and goes through world space to the screen.
  rect.Layout();
  const engine::Vec2 centre = rect.rect().center();
  const engine::Vec3 world = rect.transform().TransformPoint({centre.x, centre.y, 0.f});
  const engine::Graphic* graphic = rect.gameObject().GetComponent<engine::Graphic>();
  // A widget without a graphic, or whose graphic has no canvas, is converted with a null camera.
  const engine::Canvas* canvas = graphic ? graphic->canvas() : nullptr;
  return engine::RectUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

// Presses the preparation panel's start button with a finger, as a player does.
void PressStart() {
  const UIGamePrepare* panel = engine::SceneManager::Get().FindObjectOfType<UIGamePrepare>();
  ASSERT_NE(panel, nullptr) << "the UI scene has its preparation panel";
  ASSERT_TRUE(panel->IsShow());
  engine::Button* start = panel->m_startBtn.get();
  ASSERT_NE(start, nullptr);
  auto* rect = start->gameObject().GetComponent<engine::UIRect>();
  ASSERT_NE(rect, nullptr);
  engine::InputDriver finger;
  // The tap lands at the button's place on the screen and no handler is called directly, so the
  // press takes the input path.
  finger.Tap(ScreenCentre(*rect));
}

TEST_F(GameBootTest, TheStartButtonOfThePreparationPanelBeginsPlay) {
  ASSERT_TRUE(RunUntilPrepared(world()));
  PressStart();
  EXPECT_EQ(controller().GameState(), EGameState::GamePlaying);
  EXPECT_TRUE(controller().IsPlaying());
  EXPECT_FALSE(engine::SceneManager::Get().FindObjectOfType<UIGamePrepare>()->IsShow());
}

TEST_F(GameBootTest, AFarmLeftThroughTheLevelFlowKeepsItsUnlocksAndUpgrades) {
  ASSERT_TRUE(RunUntilPrepared(world()));
  PressStart();
  GameMgr* game = GameMgr::Instance();
  int coins = 0;
  {
    // The block ends the life of play and of the rack reference before the level is loaded again;
    // coins is copied out because it is needed afterwards.
    FarmPlay play(world(), *game);
    AreaRack& rack = *play.areas().m_ctrlList.at(0).get()->m_areaRackList.at(1).get();
    // Coins for the plate and for the upgrade, which both draw on the purse. The total compared
    // later is read after both, so it is what was left and not 2000.
    game->goldMgr()->AddGold(EGoldType::Coin, 2000);
    ASSERT_TRUE(play.StandOnPlate(rack, *rack.m_unlockTCB.get()));
    ASSERT_TRUE(rack.IsUnlock());
    game->dataMgr()->Upgrade(ELevelType::Player_Capacity);
    ASSERT_EQ(game->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
    coins = play.Coins();
  }
  // No focus loss: the player restarts the level straight away.
  GameLevelManager::Instance()->LoadCurrentLevel();
  ASSERT_TRUE(RunUntilPrepared(world()));
  // Fetched again after the reload, since the earlier pointer belongs to the farm that was left.
  game = GameMgr::Instance();
  EXPECT_TRUE(game->areaMgr()->m_ctrlList.at(0).get()->m_areaRackList.at(1).get()->IsUnlock());
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
  EXPECT_EQ(game->goldMgr()->GetGold(EGoldType::Coin), coins);

  // The same three facts are checked once more in a new world, which shares the save directory
  // with the old one but none of its objects.
  Relaunch();
  ASSERT_TRUE(RunUntilPrepared(world()));
  game = GameMgr::Instance();
  EXPECT_TRUE(game->areaMgr()->m_ctrlList.at(0).get()->m_areaRackList.at(1).get()->IsUnlock());
  EXPECT_EQ(game->dataMgr()->GetLevel(ELevelType::Player_Capacity), 2);
  EXPECT_EQ(game->goldMgr()->GetGold(EGoldType::Coin), coins);
}

// The parameter says whether the backup file stays intact; the main file is damaged in both cases.
class DamagedSaveTest : public GameBootTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedSaveTest, TheGameStillStarts) {
  const bool backupGood = GetParam();
  ASSERT_TRUE(RunUntilPrepared(world()));
  GameMgr::Instance()->goldMgr()->AddGold(EGoldType::Coin, 777);
  // The expected total is read back and not taken as 777, so coins already in the purse do not
  // matter.
  const int coins = GameMgr::Instance()->goldMgr()->GetGold(EGoldType::Coin);
  engine::Application::SendFocus(false);  // main file, then backup
  Frames(1);
  const auto damage = [&](const std::string& name) {
    // Truncating replaces the whole record, and the temporary stream closes at the end of the
    // statement, so the bytes are written before the relaunch.
    std::ofstream(data_.Path() / name, std::ios::binary | std::ios::trunc) << "not a record";
  };
  damage(GameSaverConstant::g_identifier);
  if (!backupGood) damage(GameSaverConstant::g_identifierBackUp);

  // Capturing starts before the relaunch, because the failed load of the main file is logged
  // during start-up.
  LogCapture log;
  Relaunch();
  ASSERT_TRUE(RunUntilPrepared(world()));
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"Farm_01", "GameUI"}));
  EXPECT_TRUE(log.Contains("[Kolvi] 加载主存档失败"));
  const int now = GameMgr::Instance()->goldMgr()->GetGold(EGoldType::Coin);
  // With both files damaged the save point's copy in the key/value store brings the record back.
  EXPECT_EQ(now, coins) << (backupGood ? "restored from the backup" : "restored from the store's copy");
}

INSTANTIATE_TEST_SUITE_P(Backup, DamagedSaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Good" : "DamagedToo"; });

// Derived from WorldTest directly, so nothing is booted beforehand and each test starts the game
// with its own options.
class BadStartTest : public WorldTest {};

TEST_F(BadStartTest, AStartSceneWithoutTheAppObjectStopsStartUpWithItsErrorLine) {
  LogCapture log;
  // The scene must be registered before StartGame is asked for it by name. It holds the set-up
  // component but no _AppObject.
  world().scenes().RegisterScene("BrokenStart", [](engine::Scene&) {
    engine::GameObject::Create("SetupGame")->AddComponent<SetupGame>();
  });
  GameBootOptions options;
  options.startScene = "BrokenStart";
  // StartGame still succeeds here, because the scene itself exists; the missing object shows in
  // the log and in the absence of any level. An unknown scene name, as in the next test, makes it
  // return false.
  ASSERT_TRUE(StartGame(world(), options));
  Frames(60);
  EXPECT_TRUE(log.Contains("[Kolvi] Game Obj _AppObject is not exist! Exit this game"));
  EXPECT_EQ(Loaded(), std::vector<std::string>{"BrokenStart"}) << "no level is loaded";
  EXPECT_EQ(world().scenes().FindObjectOfType<SceneChangeController>(), nullptr);
  EXPECT_FALSE(RunUntilPrepared(world(), 30));
}

TEST_F(BadStartTest, AStartSceneThatDoesNotExistIsReported) {
  LogCapture log;
  GameBootOptions options;
  options.startScene = "NoSuchStart";
  EXPECT_FALSE(StartGame(world(), options));
  EXPECT_TRUE(log.Contains("NoSuchStart"));
}

}  // namespace
}  // namespace farmtest
