/*
 * Pins down when component hooks run: on creation, activation, frames, focus changes and
 * destruction. Recorder appends each hook to a shared event list, and the tests compare that list
 * with the exact expected order, clearing it between steps to look at one step alone. The
 * remaining tests cover a throwing Update and which objects the searches can see.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class Recorder : public Component {
 public:
  // Read when a hook runs, so a change after AddComponent shows only in later events; the Awake of
  // an active object has already been recorded under "r".
  std::string id = "r";
  void Awake() override { g_events.push_back(id + ".Awake"); }
  void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
  void Start() override { g_events.push_back(id + ".Start"); }
  void Update() override { g_events.push_back(id + ".Update"); }
  void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
  void OnApplicationFocus(bool f) override { g_events.push_back(id + ".Focus" + (f ? "1" : "0")); }
};

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public farmtest::WorldTest {
 protected:
  // The list is global, so events of an earlier test would otherwise lead the next one's.
  LifecycleTest() { g_events.clear(); }
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
  auto* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  // On an active object both hooks run inside AddComponent. Start waits for the first frame and
  // runs before that frame's Update.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(2);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                                "r.Update", "r.LateUpdate"}));
  g_events.clear();
  go->SetActive(false);
  // The frame adds nothing: a disabled object gets neither Update nor LateUpdate.
  Frames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
  g_events.clear();
  // Enabling again brings OnEnable but no second Awake or Start.
  go->SetActive(true);
  GameObject::Destroy(go);
  Ref<GameObject> ref(go);
  EXPECT_TRUE(ref);  // destruction waits for the end of the frame
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref.IsDestroyed());
  // The doomed object still gets its full Update and LateUpdate in this frame before it is
  // disabled and destroyed.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnEnable", "r.Update", "r.LateUpdate", "r.OnDisable",
                                                "r.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  // The child's own flag is never touched; the inactive parent alone holds back its Awake.
  auto* child = GameObject::Create("C", &parent->transform());
  child->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(g_events.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, CreationBatchDefersAwakeUntilFieldsAreSet) {
  world().BeginCreationBatch();
  auto* r = GameObject::Create("A")->AddComponent<Recorder>();
  EXPECT_TRUE(g_events.empty());
  // Inside the batch Awake has not run yet, so it sees this value; outside one, the event would
  // read "r.Awake".
  r->id = "set";
  world().EndCreationBatch();
  EXPECT_EQ(g_events, (std::vector<std::string>{"set.Awake", "set.OnEnable"}));
}

TEST_F(LifecycleTest, AFailingUpdateIsLoggedAndOthersStillRun) {
  farmtest::LogCapture log;
  GameObject::Create("T")->AddComponent<Thrower>();
  GameObject::Create("R")->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(log.Count(LogType::Exception), 1);
  // If the exception left the frame loop, it could take the recorder's Update with it.
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "r.Update"), g_events.end());
}

TEST_F(LifecycleTest, FocusReachesActiveComponentsOnly) {
  GameObject::Create("A")->AddComponent<Recorder>()->id = "on";
  auto* off = GameObject::Create("B");
  off->AddComponent<Recorder>()->id = "off";
  off->SetActive(false);
  // Drops the events of setting up, including the OnDisable of "B", so that only the focus call is
  // left to compare.
  g_events.clear();
  Application::SendFocus(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"on.Focus0"}));
  EXPECT_FALSE(Application::isFocused());
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAndEmptiesRefsOfTheSubtree) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", &root->transform());
  Ref<Recorder> rec(child->AddComponent<Recorder>());
  g_events.clear();
  GameObject::DestroyImmediate(root);
  EXPECT_FALSE(rec);
  // No frame has run since the call, so both hooks ran inside DestroyImmediate, and they reached
  // the child through its root.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsAndComponentQueriesGoDepthFirst) {
  auto* root = GameObject::Create("Root");
  auto* a = GameObject::Create("A", &root->transform());
  auto* a1 = GameObject::Create("A1", &a->transform());
  auto* b = GameObject::Create("B", &root->transform());
  a1->AddComponent<Recorder>()->id = "deep";
  b->AddComponent<Recorder>()->id = "shallow";
  // "A1" lies two levels down but under the first child, "B" only one level down under the second.
  // Depth first meets "deep" first; breadth first would give "shallow".
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->id, "deep");
  // This hides "A1" as well, although its own flag stays set.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->id, "shallow");
  EXPECT_EQ(GameObject::Find("A1"), nullptr);
  // Passing true includes inactive objects, which makes the deep one first again.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->id, "deep");
}

}  // namespace
