/*
 * Checks how GameMgr::InitClass fills a slot: it searches the objects below the root, creates the
 * manager only if allowed, and initialises what it found or made. Two small managers log their
 * Init calls in g_inits, which shows both how often and on which object Init ran. The last tests
 * cover GameMgr::Instance and a start without the setup object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "core/IMgr.h"
#include "support/TestWorld.h"

namespace {

// Shared by the tests, so the fixture empties it for each one.
std::vector<std::string> g_inits;

class AlphaMgr : public engine::Component, public IMgr {
 public:
  void Init() override { g_inits.push_back("Alpha@" + gameObject().name()); }
};
class BetaMgr : public engine::Component, public IMgr {
 public:
  void Init() override { g_inits.push_back("Beta@" + gameObject().name()); }
};

class GameMgrRegistryTest : public farmtest::WorldTest {
 protected:
  // The body runs after the member initialisers, so the list is cleared once root and mgr exist.
  // mgr uses root and must stay declared after it.
  GameMgrRegistryTest() { g_inits.clear(); }
  engine::GameObject* root = engine::GameObject::Create("GameMgr");
  GameMgr* mgr = root->AddComponent<GameMgr>();
};

// The manager sits two levels down, so looking only at direct children would miss it and create a
// second one.
TEST_F(GameMgrRegistryTest, AManagerBelowTheRootIsReusedAndInitialisedOnce) {
  auto* mid = engine::GameObject::Create("Managers", &root->transform());
  auto* deep = engine::GameObject::Create("Deep", &mid->transform());
  auto* existing = deep->AddComponent<AlphaMgr>();
  engine::Ref<AlphaMgr> slot;
  mgr->InitClass(slot, true);
  EXPECT_EQ(slot.get(), existing);
  EXPECT_EQ(g_inits, std::vector<std::string>{"Alpha@Deep"});
  // No second AlphaMgr object (the root's own Init adds the managers it creates beside "Managers").
  EXPECT_EQ(root->transform().Find("AlphaMgr"), nullptr);
}

TEST_F(GameMgrRegistryTest, AMissingManagerIsCreatedAsAChildNamedAfterItsClassOnlyWhenAllowed) {
  engine::Ref<AlphaMgr> created;
  mgr->InitClass(created, true);
  ASSERT_TRUE(created);
  EXPECT_EQ(created->gameObject().name(), "AlphaMgr");
  EXPECT_EQ(created->transform().parent(), &root->transform());

  engine::Ref<BetaMgr> absent;
  mgr->InitClass(absent, false);
  EXPECT_FALSE(absent);
  // A single entry shows that nothing was initialised for the refused BetaMgr.
  EXPECT_EQ(g_inits, std::vector<std::string>{"Alpha@AlphaMgr"});
}

TEST_F(GameMgrRegistryTest, AManagerOnAnInactiveObjectDoesNotCount) {
  auto* off = engine::GameObject::Create("Off", &root->transform());
  off->AddComponent<BetaMgr>();
  off->SetActive(false);
  engine::Ref<BetaMgr> slot;
  mgr->InitClass(slot, false);
  EXPECT_FALSE(slot);
  EXPECT_TRUE(g_inits.empty());
}

TEST_F(GameMgrRegistryTest, InstanceIsTheLastRootManagerAndReadsEmptyWhenItIsGone) {
  EXPECT_EQ(GameMgr::Instance(), mgr);
  auto* second = engine::GameObject::Create("GameMgr2")->AddComponent<GameMgr>();
  EXPECT_EQ(GameMgr::Instance(), second);
  engine::GameObject::DestroyImmediate(&second->gameObject());
  // The first manager is still alive, but Instance does not fall back to it.
  EXPECT_EQ(GameMgr::Instance(), nullptr);
}

TEST_F(GameMgrRegistryTest, ADirectlyOpenedFarmSceneIsAFirstGameThatDoesNotSave) {
  EXPECT_FALSE(mgr->IsStartGameEnter);
  EXPECT_TRUE(mgr->IsFirstGame);
  // Capture starts before the frame runs, so the message logged during it is caught.
  farmtest::LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.Contains("不是从StartGame进入，直接开始游戏"));
}

}  // namespace
