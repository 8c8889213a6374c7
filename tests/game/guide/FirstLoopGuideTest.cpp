// The first-loop guide on the real Farm_01: where it points at each step, how its step is kept
// with the save point across a restart, that an old save with opened areas counts as finished,
// and that once finished it shows nothing and leaves the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "game/farm/integration/FarmPlay.h"
#include "game/farm/integration/FarmSceneFixture.h"
#include "guide/FirstLoopGuide.h"
#include "guide/GuideProgress.h"
#include "guide/ZoneMark.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/kv/KvValue.h"
#include "save/SaveMgr.h"
#include "support/TestWorld.h"

namespace farmtest {
namespace {

// Frames enough for the guide to look at the farm again.
constexpr int kLook = static_cast<int>(FirstLoopGuide::kLookSeconds * 60.0) + 1;

class FirstLoopGuideTest : public FarmSceneTest {
 protected:
  GameMgr* Load() {
    GameMgr* game = LoadFarm("Farm_01");
    Frames(2);
    guide_ = engine::SceneManager::Get().FindObjectOfType<FirstLoopGuide>(true);
    return game;
  }
  engine::GameObject& Part(const char* name) const { return guide_->gameObject().transform().Find(name)->gameObject(); }
  bool ArrowShown() const { return Part("Arrow").activeInHierarchy(); }
  bool MarkerShown() const { return Part("Marker").activeInHierarchy(); }
  // The marker floats over `at` (on the ground).
  void ExpectMarkerOver(const engine::Vec3& at) const {
    const engine::Vec3 m = Part("Marker").transform().position();
    EXPECT_NEAR(m.x, at.x, 0.01f);
    EXPECT_NEAR(m.z, at.z, 0.01f);
    EXPECT_GT(m.y, 2.f);
  }
  // The zone marks drawn lit now: the guide's target alone.
  static std::vector<const TriggerCallBack*> LitZones() {
    std::vector<const TriggerCallBack*> lit;
    for (const ZoneMark* mark : engine::SceneManager::Get().FindObjectsOfType<ZoneMark>(true))
      if (mark->lit()) lit.push_back(mark->gameObject().GetComponent<TriggerCallBack>());
    return lit;
  }
  std::optional<std::int32_t> Stored(GameMgr& game) { return game.saveMgr()->SetLoad<std::int32_t>(GuideProgress::kKey); }
  // The rack whose plate is the cheapest of the new game (Group1's second rack, 90 coins).
  static AreaRack& FirstPlateRack(FarmPlay& play) { return *play.areas().m_ctrlList.at(0)->m_areaRackList.at(1).get(); }

  FirstLoopGuide* guide_ = nullptr;
};

TEST_F(FirstLoopGuideTest, EachStepPointsAtItsTargetAndMovesOnWhenItIsDone) {
  GameMgr* game = Load();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(guide_, nullptr);
  FarmPlay play(world(), *game);
  AreaPick& machine = *play.areas().m_areaPickList.at(0).get();
  AreaRack& rack = *play.areas().m_ctrlList.at(0)->m_areaRackList.at(0).get();
  AreaTruck& truck = *play.areas().m_areaTruckList.at(0).get();

  // A new game: to the feed machine's pick zone, the arrow pointing the way from the farmer.
  ASSERT_EQ(guide_->Step(), EGuideStep::FeedMachine);
  ASSERT_TRUE(guide_->Pointing());
  EXPECT_TRUE(ArrowShown());
  EXPECT_TRUE(MarkerShown());
  ExpectMarkerOver(FarmPlay::Ground(machine.m_pickTCB->transform()));
  EXPECT_EQ(LitZones(), std::vector<const TriggerCallBack*>{machine.m_pickTCB.get()});
  const engine::Transform& arrow = Part("Arrow").transform();
  const engine::Vec3 farmer = play.farmer().transform().position();
  const engine::Vec3 way = guide_->Towards() - farmer;
  const engine::Vec3 forward = arrow.forward();
  EXPECT_NEAR(arrow.position().x, farmer.x, 0.01f);
  EXPECT_NEAR(arrow.position().z, farmer.z, 0.01f);
  EXPECT_GT((forward.x * way.x + forward.z * way.z) / std::hypot(way.x, way.z), 0.99f) << "the arrow points elsewhere";

  // Feed picked (a full pile): to the rack's put zone.
  ASSERT_TRUE(play.FetchFeed(machine, play.pile().m_maxPickCount));
  Frames(kLook);
  EXPECT_EQ(guide_->Step(), EGuideStep::RackPut);
  ExpectMarkerOver(FarmPlay::Ground(rack.m_putTCB->transform()));
  EXPECT_EQ(LitZones(), std::vector<const TriggerCallBack*>{rack.m_putTCB.get()});

  // Fed: to the box zone, waiting beside it while the rack lays.
  ASSERT_TRUE(play.DeliverFeed(rack));
  Frames(kLook);
  EXPECT_EQ(guide_->Step(), EGuideStep::BoxZone);
  ExpectMarkerOver(FarmPlay::Ground(rack.m_eggBoxTCB->transform()));
  const engine::Vec3 zone = FarmPlay::Ground(rack.m_eggBoxTCB->transform());
  EXPECT_GT(std::hypot(guide_->Target().x - zone.x, guide_->Target().z - zone.z), 1.f) << "it should wait outside the zone";

  // Boxes taken (every egg of the feed laid): to the truck.
  ASSERT_TRUE(play.TakeBoxes(rack, 2 * static_cast<int>(rack.m_chickenList.size())));
  ASSERT_TRUE(play.walker().WaitUntil([&] { return guide_->Step() == EGuideStep::Truck; }, 40.0))
      << "still at " << GuideStepName(guide_->Step());
  ExpectMarkerOver(FarmPlay::Ground(truck.m_eggBoxTCB->transform()));

  // Sold: to the coins; collected, and the purse short of every plate: round the loop again.
  ASSERT_TRUE(play.SellBoxes(truck));
  Frames(kLook);
  EXPECT_EQ(guide_->Step(), EGuideStep::Coins);
  // Walking to where it points (each coin as the truck throws it) until every coin is in.
  const double end = world().gameTime + 30.0;
  while (guide_->Step() == EGuideStep::Coins && world().gameTime < end) {
    play.walker().WalkTo(guide_->Target(), 0.3f, 0.25);
    Frames(kLook);
  }
  EXPECT_EQ(truck.m_nowMoneyCount, 0) << "coins still out";
  ASSERT_LT(play.Coins(), 90);
  EXPECT_TRUE(guide_->Step() == EGuideStep::FeedMachine || guide_->Step() == EGuideStep::BoxZone)
      << GuideStepName(guide_->Step());

  // The purse pays for the cheapest plate: to it; its area opens and the guide is over.
  game->goldMgr()->AddGold(EGoldType::Coin, 100);
  ASSERT_TRUE(play.walker().WaitUntil([&] { return guide_->Step() == EGuideStep::Plate; }, 60.0))
      << "still at " << GuideStepName(guide_->Step());
  AreaRack& first = FirstPlateRack(play);
  ExpectMarkerOver(FarmPlay::Ground(first.m_unlockTCB->transform()));
  ASSERT_TRUE(play.StandOnPlate(first, *first.m_unlockTCB.get()));
  ASSERT_TRUE(first.IsUnlock());
  Frames(kLook);
  EXPECT_TRUE(guide_->IsFinished());
  EXPECT_FALSE(guide_->Pointing());
  EXPECT_FALSE(ArrowShown());
  EXPECT_FALSE(MarkerShown());
  EXPECT_TRUE(LitZones().empty());
  EXPECT_FALSE(guide_->updateEnabled()) << "a finished guide leaves the frame";
}

TEST_F(FirstLoopGuideTest, ARestartResumesAtTheSavedStepAndAFinishedGuideNeverComesBack) {
  GameMgr* game = Load();
  ASSERT_NE(game, nullptr);
  // Coins enough for the first plate: the loop goes straight to it.
  game->goldMgr()->AddGold(EGoldType::Coin, 95);
  Frames(kLook);
  ASSERT_EQ(guide_->Step(), EGuideStep::Plate);
  LoseFocus();

  Restart();
  game = Load();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Stored(*game), static_cast<std::int32_t>(EGuideStep::Plate)) << "the save point keeps the step";
  EXPECT_EQ(guide_->Step(), EGuideStep::Plate);
  EXPECT_TRUE(guide_->Pointing());
  FarmPlay play(world(), *game);
  AreaRack& first = FirstPlateRack(play);
  ASSERT_TRUE(play.StandOnPlate(first, *first.m_unlockTCB.get()));
  Frames(kLook);
  ASSERT_TRUE(guide_->IsFinished());
  LoseFocus();

  // Finished stays finished, whatever the farm holds next time.
  Restart();
  game = Load();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Stored(*game), static_cast<std::int32_t>(EGuideStep::Done));
  EXPECT_TRUE(guide_->IsFinished());
  EXPECT_FALSE(MarkerShown());
  EXPECT_FALSE(ArrowShown());
  FarmPlay again(world(), *game);
  ASSERT_TRUE(again.FetchFeed(*again.areas().m_areaPickList.at(0).get(), 2));
  Frames(2);
  EXPECT_TRUE(guide_->IsFinished());
  EXPECT_FALSE(MarkerShown());
}

// A save from before the guide (no step stored) is a finished guide when it opened an area since
// its new game, and a guide from the first step when it did not.
TEST_F(FirstLoopGuideTest, ASaveWithoutTheGuideCountsAsFinishedOnceItOpenedAnArea) {
  for (const bool opened : {true, false}) {
    SCOPED_TRACE(opened ? "an area opened" : "nothing opened");
    Restart();
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    Restart();
    GameMgr* game = Load();
    ASSERT_NE(game, nullptr);
    FarmPlay play(world(), *game);
    if (opened) FirstPlateRack(play).SetUnlock();
    // The game of an earlier version: nothing writes the guide's step.
    engine::GameObject::DestroyImmediate(&guide_->gameObject());
    LoseFocus();

    Restart();
    game = Load();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(Stored(*game).has_value());
    EXPECT_EQ(guide_->IsFinished(), opened);
    EXPECT_EQ(MarkerShown(), !opened);
  }
}

// A stored step that is no step (another type, a number past the last) is said in the log and
// read as none: the guide starts over rather than stopping or skipping ahead.
TEST_F(FirstLoopGuideTest, ADamagedStoredStepIsSaidAndReadAsNone) {
  const std::vector<std::pair<engine::storage::KvValue, std::string>> cases{
      {engine::storage::KvValue{true}, "another type"},
      {engine::storage::KvValue{std::int32_t{42}}, "no step of the guide"},
      {engine::storage::KvValue{std::int32_t{-1}}, "no step of the guide"}};
  for (const auto& [value, said] : cases) {
    SCOPED_TRACE(said);
    Restart();
    std::filesystem::remove_all(dataPath());
    std::filesystem::create_directories(dataPath());
    Restart();
    GameMgr* game = Load();
    ASSERT_NE(game, nullptr);
    engine::GameObject::DestroyImmediate(&guide_->gameObject());
    game->saveMgr()->SetSave(GuideProgress::kKey, value);
    LoseFocus();

    Restart();
    LogCapture log;
    game = Load();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(guide_->Step(), EGuideStep::FeedMachine);
    EXPECT_TRUE(log.Contains(said)) << "nothing said";
  }
}

}  // namespace
}  // namespace farmtest
