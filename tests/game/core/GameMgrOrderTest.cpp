/*
 * Checks the managers GameMgr sets up when the farm opens, and what it clears when it is
 * destroyed. Event listeners and pools are reached through static calls, so they would outlast the
 * GameMgr object if its teardown did not empty them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "game/data/FarmFixture.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventName.h"
#include "runtime/pool/Pool.h"
#include "runtime/pool/PoolManager.h"
#include "runtime/pool/PoolMgr.h"
#include "save/SaveMgr.h"

namespace {

class GameMgrOrderTest : public farmtest::FarmFixture {};

TEST_F(GameMgrOrderTest, TheRegistryIsBuiltInItsFixedOrderCreatingOnlyWhatMayBeCreated) {
  GameMgr* mgr = OpenFarm(true);
  ASSERT_NE(mgr->poolMgr(), nullptr);
  ASSERT_NE(mgr->saveMgr(), nullptr);
  ASSERT_NE(mgr->dataMgr(), nullptr);
  ASSERT_NE(mgr->goldMgr(), nullptr);
  // The managers made on demand join the root in the order they were initialised.
  std::vector<std::string> children;
  for (int i = 0; i < mgr->transform().childCount(); ++i)
    children.push_back(mgr->transform().GetChild(i)->gameObject().name());
  // Compares the exact sequence, so adding a manager or changing the initialisation order means
  // updating this list.
  EXPECT_EQ(children, (std::vector<std::string>{"DataMgr", "PoolMgr", "SaveMgr", "PlayerMgr", "GoldMgr"}));
  // SaveMgr saw the flag decided before Init: a new player's first game.
  EXPECT_TRUE(mgr->IsFirstGame);
  EXPECT_TRUE(mgr->saveMgr()->m_isFirstGame);
}

// DataMgr is not made on demand but GoldMgr is, so a scene has to bring its own DataMgr.
TEST_F(GameMgrOrderTest, AMissingSceneManagerThatIsNotCreatedLeavesItsSlotEmpty) {
  engine::GameObject::Create(SetupGame::m_gameObjName);
  GameMgr* mgr = engine::GameObject::Create("GameMgr")->AddComponent<GameMgr>();
  EXPECT_EQ(mgr->dataMgr(), nullptr);
  EXPECT_NE(mgr->goldMgr(), nullptr);
}

struct Listener {
  int calls = 0;
  void OnRefresh() { ++calls; }
};

TEST_F(GameMgrOrderTest, UnloadingTheFarmEmptiesTheEventCentreAndForgetsEveryPool) {
  GameMgr* mgr = OpenFarm(false);
  Listener listener;
  // The handle is given the address of a local, so the registration must not be used after this
  // test.
  EventCenter::Register(EventName::UpgradeRefreshUI, EventcHandle<>(&listener, &Listener::OnRefresh));
  // The pool is only looked up by name later, so a factory returning null is enough.
  Utils::PoolManager::CreatePool<int>("Feed", [] { return nullptr; });
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  EXPECT_EQ(listener.calls, 1);

  // Destroys at once, so the teardown is finished before the next dispatch.
  engine::GameObject::DestroyImmediate(&mgr->gameObject());
  EventCenter::Dispatch(EventName::UpgradeRefreshUI);
  EXPECT_EQ(listener.calls, 1);
  std::shared_ptr<Utils::Pool<int>> pool;
  EXPECT_FALSE(Utils::PoolManager::TryGetPool<int>("Feed", pool));
}

}  // namespace
