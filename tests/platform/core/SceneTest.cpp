/*
 * Checks how scenes are loaded, held back, replaced and unloaded. The fixture registers scenes as
 * functions that create objects, one of which throws halfway, and the Counter component records
 * each Awake in global variables. Asynchronous loads advance only as Frames runs, so the tests
 * change an operation's settings between frames and then look at its progress, the objects and the
 * recorded order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

int g_awakes = 0;
std::vector<std::string> g_awoken;  // object names, in Awake order
class Counter : public Component {
 public:
  void Awake() override {
    ++g_awakes;
    g_awoken.push_back(gameObject().name());
  }
};

class SceneTest : public farmtest::WorldTest {
 protected:
  SceneTest() {
    // Both records are global and would otherwise carry over from the test before.
    g_awakes = 0;
    g_awoken.clear();
    auto& sm = world().scenes();
    sm.RegisterScene("Farm", [](Scene&) { GameObject::Create("Barn")->AddComponent<Counter>(); });
    sm.RegisterScene("UI", [](Scene&) { GameObject::Create("Canvas")->AddComponent<Counter>(); });
    sm.RegisterScene("Broken", [](Scene&) {
      // Creates an object before throwing, so there is something half built to clean up.
      GameObject::Create("Half")->AddComponent<Counter>();
      throw std::runtime_error("bad content");
    });
  }
};

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentWhileActivationIsHeld) {
  auto& sm = world().scenes();
  auto op = sm.LoadSceneAsync("Farm", LoadSceneMode::Additive);
  // Set before the first frame runs, so the load cannot activate ahead of it.
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // A held scene shows none of its objects yet.
  EXPECT_EQ(GameObject::Find("Barn"), nullptr);
  bool completed = false;
  op->completed = [&](AsyncOperation&) { completed = true; };
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_NE(GameObject::Find("Barn"), nullptr);
  EXPECT_EQ(g_awakes, 1);
  EXPECT_NE(sm.GetSceneByName("Farm"), nullptr);
  // The fixture's own scene is still there, because the load was additive.
  EXPECT_NE(sm.GetSceneByName("Test"), nullptr);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  auto* keep = GameObject::Create("_AppObject");
  GameObject::DontDestroyOnLoad(keep);
  GameObject::Create("Temp");
  world().scenes().LoadScene("Farm", LoadSceneMode::Single);
  EXPECT_EQ(GameObject::Find("Temp"), nullptr);
  EXPECT_EQ(GameObject::Find("_AppObject"), keep);
  EXPECT_EQ(world().scenes().GetActiveScene()->name(), "Farm");
  auto unload = world().scenes().UnloadSceneAsync("Farm");
  // The unload is asynchronous too and takes effect with the next frame.
  Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(GameObject::Find("Barn"), nullptr);
}

TEST_F(SceneTest, AFailingSceneLeavesNothingHalfLoaded) {
  farmtest::LogCapture log;
  auto op = world().scenes().LoadSceneAsync("Broken");
  Frames(5);
  // A failed load still counts as done, so whoever waits for it is not stuck; the error text tells
  // the two outcomes apart.
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("bad content"), std::string::npos);
  EXPECT_EQ(GameObject::Find("Half"), nullptr);
  // The component had been added, yet its Awake never ran: it is held back while the scene is
  // being built and dropped along with it.
  EXPECT_EQ(g_awakes, 0);
  EXPECT_EQ(world().scenes().GetSceneByName("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken"));
  // An unregistered name gives null instead of an exception.
  EXPECT_EQ(world().scenes().LoadScene("Missing"), nullptr);
}

TEST_F(SceneTest, HeldLoadsAllReachNinetyPercentAndActivateInTheOrderAsked) {
  auto& sm = world().scenes();
  auto farm = sm.LoadSceneAsync("Farm");
  auto ui = sm.LoadSceneAsync("UI");
  farm->allowSceneActivation = false;
  ui->allowSceneActivation = false;
  Frames(SceneManager::kLoadFrames + 2);
  // A held load does not keep the ones queued behind it from loading; only their activation waits.
  EXPECT_FLOAT_EQ(farm->progress(), 0.9f);
  EXPECT_FLOAT_EQ(ui->progress(), 0.9f);

  ui->allowSceneActivation = true;  // the earlier load still holds this one back
  Frames(2);
  EXPECT_FALSE(ui->isDone());
  EXPECT_EQ(sm.GetSceneByName("UI"), nullptr);

  farm->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(farm->isDone());
  EXPECT_TRUE(ui->isDone());
  // The order is that of the requests, although "UI" was released first, and one frame activates
  // both.
  EXPECT_EQ(g_awoken, (std::vector<std::string>{"Barn", "Canvas"}));
}

TEST_F(SceneTest, ALoadedHandlerMaySubscribeMoreHandlers) {
  auto& sm = world().scenes();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i)
    sm.sceneLoaded.push_back([&sm, &seen](Scene& scene) {
      seen.push_back(scene.name());
      // This grows the list while it is being walked, which may move its elements, so the caller
      // must not rely on references or iterators into it.
      sm.sceneLoaded.push_back([&seen](Scene& later) { seen.push_back("late " + later.name()); });
    });
  sm.LoadScene("Farm", LoadSceneMode::Additive);
  // Four entries and none marked "late": handlers added during a notification are not called for
  // that same scene.
  EXPECT_EQ(seen, (std::vector<std::string>(4, "Farm")));
  seen.clear();
  // The first load left eight handlers; this keeps the four original ones and a single late one.
  sm.sceneLoaded.resize(5);
  sm.LoadSceneAsync("UI");
  Frames(SceneManager::kLoadFrames);
  // Four originals and one late handler; the four added during this load are again left out.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.back(), "late UI");
}

}  // namespace
