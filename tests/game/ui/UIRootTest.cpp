// The UI root and the panel base, built in code: what a panel does without its visual root, and a
// UI root that finds only some of its panels.
#include <gtest/gtest.h>

#include "core/ui/UIBasePanel.h"
#include "core/ui/UIGameOver.h"
#include "core/ui/UIGameStart.h"
#include "core/ui/UIMgr.h"
#include "runtime/events/GameEvent.h"
#include "runtime/log/Debugger.h"
#include "support/TestWorld.h"

namespace uitest {
namespace {

// Exercises the panel base and the UI root on hand-built objects, without the UI scene. This panel
// counts the calls to its show and hide hooks and keeps the last event pointer, so a test can tell
// a hook call from a mere change of the root's active flag. The fixture turns logging on so that
// LogCapture can see the warnings. Child objects are built before the UIMgr is added, because
// adding it starts the search for them.
class CountingPanel : public UIBasePanel {
 public:
  int showed = 0;
  int hided = 0;
  const IEvent* lastEvent = nullptr;

 protected:
  void OnShowed(IEvent* evt) override {
    ++showed;
    lastEvent = evt;
  }
  void OnHided(IEvent* evt) override {
    ++hided;
    lastEvent = evt;
  }
};

class UIRootTest : public farmtest::WorldTest {
 protected:
  // Warnings are written only with the logger's switch on (it starts off in every run).
  UIRootTest() {
    KV::Debugger::EnsureInitialised();
    KV::Debugger::logSwitch = true;
  }
};

TEST_F(UIRootTest, APanelStartsHiddenAndShowsAndHidesItsRoot) {
  engine::GameObject* object = engine::GameObject::Create("Panel");
  engine::GameObject* root = engine::GameObject::Create("Root", &object->transform());
  // The batch holds back the panel's creation step until m_uiRoot is set. Without it the step
  // would find no root to hide.
  world().BeginCreationBatch();
  CountingPanel* panel = object->AddComponent<CountingPanel>();
  panel->m_uiRoot = root;
  world().EndCreationBatch();
  EXPECT_FALSE(root->activeSelf()) << "hidden when created";
  EXPECT_FALSE(panel->IsShow());

  GameEvent evt(EEventType::Game_Prepare);
  EXPECT_TRUE(panel->Show(evt));
  EXPECT_TRUE(panel->IsShow());
  // Compares addresses: the hook receives the caller's own event, not a copy.
  EXPECT_EQ(panel->lastEvent, &evt);
  EXPECT_TRUE(panel->Hide());
  EXPECT_FALSE(panel->IsShow());
  EXPECT_EQ(panel->lastEvent, nullptr) << "hidden without an event";
  EXPECT_EQ(panel->showed, 1);
  EXPECT_EQ(panel->hided, 1);
}

TEST_F(UIRootTest, APanelWithoutItsRootWarnsAndStillReports) {
  CountingPanel* panel = engine::GameObject::Create("Panel")->AddComponent<CountingPanel>();
  // Capturing starts after the panel exists, so the two warnings counted below come from the Show
  // and Hide calls alone.
  farmtest::LogCapture log;
  GameEvent evt(EEventType::Game_Win);
  EXPECT_TRUE(panel->Show(evt));
  EXPECT_TRUE(panel->Hide(evt));
  EXPECT_TRUE(log.Contains(UIBasePanel::kShowNoRootWarning));
  EXPECT_TRUE(log.Contains(UIBasePanel::kHideNoRootWarning));
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_EQ(panel->showed, 1);
  EXPECT_EQ(panel->hided, 1);
}

TEST_F(UIRootTest, TheRootHidesTheStartAndGameOverPanelsItFindsAndSkipsTheRest) {
  engine::GameObject* ui = engine::GameObject::Create("UI");
  engine::GameObject* start = engine::GameObject::Create("Start", &ui->transform());
  start->AddComponent<UIGameStart>();
  // The inner Create puts Box under the UI object and the outer one puts Deep under Box, so this
  // panel is a grandchild and a search of direct children would miss it.
  engine::GameObject* over = engine::GameObject::Create("Deep", &engine::GameObject::Create("Box", &ui->transform())->transform());
  over->AddComponent<UIGameOver>();
  farmtest::LogCapture log;
  UIMgr* root = ui->AddComponent<UIMgr>();  // no overlay, no farm: nothing else to set up
  EXPECT_FALSE(start->activeSelf());
  EXPECT_FALSE(over->activeSelf()) << "found deeper down too";
  EXPECT_EQ(root->UI_OnGame.get(), nullptr);
  EXPECT_EQ(UIMgr::Instance(), root);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(UIRootTest, WithoutAUIRootOneIsMade) {
  UIMgr* made = UIMgr::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "UIMgr");
  // A second call must return the root just made, not make another.
  EXPECT_EQ(UIMgr::Instance(), made);
}

}  // namespace
}  // namespace uitest
