#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

int g_awakes = 0;
class Counter : public Component {
 public:
  void Awake() override { ++g_awakes; }
};

class SceneTest : public farmtest::WorldTest {
 protected:
  SceneTest() {
    g_awakes = 0;
    auto& sm = world().scenes();
    sm.RegisterScene("Farm", [](Scene&) { GameObject::Create("Barn")->AddComponent<Counter>(); });
    sm.RegisterScene("UI", [](Scene&) { GameObject::Create("Canvas"); });
    sm.RegisterScene("Broken", [](Scene&) {
      GameObject::Create("Half")->AddComponent<Counter>();
      throw std::runtime_error("bad content");
    });
  }
};

TEST_F(SceneTest, AsyncLoadWaitsAtNinetyPercentWhileActivationIsHeld) {
  auto& sm = world().scenes();
  auto op = sm.LoadSceneAsync("Farm", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  Frames(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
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
  Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_EQ(GameObject::Find("Barn"), nullptr);
}

TEST_F(SceneTest, AFailingSceneLeavesNothingHalfLoaded) {
  farmtest::LogCapture log;
  auto op = world().scenes().LoadSceneAsync("Broken");
  Frames(5);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("bad content"), std::string::npos);
  EXPECT_EQ(GameObject::Find("Half"), nullptr);
  EXPECT_EQ(g_awakes, 0);
  EXPECT_EQ(world().scenes().GetSceneByName("Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken"));
  EXPECT_EQ(world().scenes().LoadScene("Missing"), nullptr);
}

}  // namespace
