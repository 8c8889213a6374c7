// The scene change: the loading screen first and last, the old scenes out, the new ones in (the
// first one active, built before the second), the slider's steps, the callbacks at their points,
// and what a failing callback or a missing scene does.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/flow/FlowFixture.h"
#include "platform/loop/Application.h"
#include "platform/routine/Routine.h"

namespace farmtest {
namespace {

using LoadingState = ChangeSceneLoading::ELoadingSceneState;

// Scenes A and B are registered for the changes below; the fixture's `built` list gets a scene's
// name when its objects are made.
class SceneChangeTest : public FlowTest {
 protected:
  SceneChangeTest() {
    Scene("A");
    Scene("B");
  }
};

TEST_F(SceneChangeTest, ReplacesEveryLoadedSceneBehindTheLoadingScreen) {
  engine::GameObject* kept = engine::GameObject::Create("_AppObject");
  engine::GameObject::DontDestroyOnLoad(kept);
  int finished = 0;
  // The check sits inside the callback because the state at the moment of the call matters; after
  // the change has ended it could no longer tell whether the loading scene went before or after
  // m_finish.
  changer().m_finish = [&] {
    ++finished;
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"})) << "the loading scene is gone before m_finish";
  };
  ASSERT_TRUE(changer().StartChange({"A", "B"}));
  EXPECT_TRUE(changer().IsChanging());
  // A positive result is the number of frames the change took; -1 means it had not ended within
  // the limit.
  ASSERT_GT(FramesUntilChanged(), 0);

  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(scenes().GetActiveScene()->name(), "A");
  EXPECT_EQ(built, (std::vector<std::string>{"A", "B"})) << "the first scene's objects are made first";
  EXPECT_NE(engine::GameObject::Find("_AppObject"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("TestRoot"), nullptr);
  // The slider is set five times in a whole change and ends at exactly 1, the value the loading
  // screen waits for before it goes out.
  EXPECT_EQ(sliderValues, (std::vector<float>{0.1f, 0.2f, 0.5f, 0.8f, 1.f}));
  EXPECT_FALSE(changer().m_finish) << "one-shot";

  const auto messages = Messages();
  // The unload line counts two scenes, the start scene and the loading scene, as the loading scene
  // is already in when the old ones are about to go.
  EXPECT_TRUE(InOrder(messages, {
                                    "[zub]开始切换场景",
                                    "[zub]加载loading场景",
                                    "LoadingScene:progress:0,isDone:False,allowSceneActivation:False",
                                    "LoadingScene:progress:0.9,isDone:False,allowSceneActivation:False",
                                    "[zub]卸载资源缓存",
                                    "[zub]卸载当前场景,场景数量:2",
                                    "加载新场景:2",
                                    "[zub]准备完成场景加载",
                                    "[zub]完成新场景加载:2",
                                    "[zub]卸载loading场景",
                                    "LoadingScene:progress:0,isDone:False",
                                    "LoadingScene:progress:1,isDone:True",
                                    "[zub]切换场景完成",
                                }));
  // Activation is allowed at the first check that sees 0.9: the progress is not logged at 0.9 again.
  EXPECT_EQ(CountOf("LoadingScene:progress:0.9,isDone:False,allowSceneActivation:False"), 1);
  EXPECT_EQ(CountOf("LoadingScene:progress:0.9,isDone:False,allowSceneActivation:True"), 0);
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The loading screen is driven here by hand, without a scene change, so each state can be checked
// frame by frame.
TEST_F(SceneChangeTest, TheLoadingScreenComesInInTwoFramesAndGoesOutOnceTheSliderIsFull) {
  engine::GameObject* go = engine::GameObject::Create("Screen");
  auto* slider = go->AddComponent<engine::Slider>();
  auto* screen = go->AddComponent<ChangeSceneLoading>();
  screen->m_loadSlider = slider;
  slider->setValue(0.7f);
  Frames(1);
  // The slider was assigned after AddComponent, so Awake is called once more by hand to show that
  // it empties a slider standing at 0.7.
  screen->Awake();
  EXPECT_FLOAT_EQ(slider->value(), 0.f) << "made with an empty slider";

  screen->StartIn();
  // StartIn leads to InFinish after one frame and to Stay after the second; it then remains in
  // Stay until StartOut is called.
  Frames(1);
  EXPECT_EQ(screen->State(), LoadingState::InFinish);
  Frames(1);
  EXPECT_EQ(screen->State(), LoadingState::Stay);
  Frames(3);
  EXPECT_EQ(screen->State(), LoadingState::Stay);

  screen->SetSliderValue(0.5f);
  // At 0.5 the screen stays in StartOut however many of these frames pass; the first frame after
  // the slider reaches 1 ends it.
  screen->StartOut();
  Frames(3);
  EXPECT_EQ(screen->State(), LoadingState::StartOut) << "waits for a full slider";
  screen->SetSliderValue(1.f);
  Frames(1);
  EXPECT_EQ(screen->State(), LoadingState::OutFinish);

  // With the slider reference cleared there is no value to wait for, so StartOut ends in one
  // frame.
  screen->m_loadSlider.Reset();
  screen->StartOut();
  Frames(1);
  EXPECT_EQ(screen->State(), LoadingState::OutFinish) << "without a slider nothing holds it";
}

TEST_F(SceneChangeTest, CallbacksRunAtTheirPointsOnceEach) {
  std::vector<std::string> order;
  // This slot runs in the gap between unloading and loading: only the loading scene is left, and
  // none of the new scenes' objects are made.
  changer().m_loadSceneMidAction = [&] {
    order.push_back("mid");
    EXPECT_EQ(Loaded(), std::vector<std::string>{"GameLoading"}) << "old scenes gone, new ones not asked for";
    EXPECT_TRUE(built.empty());
  };
  // By now both new scenes are in and A is active, but the loading scene still covers them.
  changer().m_loadSceneFinish = [&] {
    order.push_back("finish-before");
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"GameLoading", "A", "B"}));
    EXPECT_EQ(scenes().GetActiveScene()->name(), "A");
  };
  // The change waits for this routine: it gives up two frames, and m_finish still comes after its
  // last line.
  changer().m_asyncLoadSceneFinish = [&]() -> engine::Routine {
    order.push_back("async-begin");
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    order.push_back("async-end");
  };
  changer().m_finish = [&] { order.push_back("finish"); };
  ASSERT_TRUE(changer().StartChange({"A", "B"}));
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"mid", "finish-before", "async-begin", "async-end", "finish"}));
  EXPECT_FALSE(changer().m_loadSceneMidAction);
  EXPECT_FALSE(changer().m_loadSceneFinish);
  EXPECT_FALSE(changer().m_asyncLoadSceneFinish);
  EXPECT_FALSE(changer().m_finish);

  // The slots are empty now: a second change calls nothing.
  order.clear();
  ASSERT_TRUE(changer().StartChange({"B"}));
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_TRUE(order.empty());
}

TEST_F(SceneChangeTest, OnlyAMidActionAddsAnEndOfFrameWait) {
  // The lambda runs at once, so the change to A has fully ended and its frames are counted before
  // the mid action is set for the change to B.
  const int plain = [&] {
    changer().StartChange({"A"});
    return FramesUntilChanged();
  }();
  int called = 0;
  changer().m_loadSceneMidAction = [&] { ++called; };
  changer().StartChange({"B"});
  const int withMid = FramesUntilChanged();
  ASSERT_GT(plain, 0);
  EXPECT_EQ(called, 1);
  // Both changes replace one scene by one, so the mid action is the only difference, and it costs
  // exactly one frame.
  EXPECT_EQ(withMid, plain + 1);
}

// `slot` tells which callback throws, and `errorLine` is the full message expected in the log for
// it.
struct FailingCallback {
  const char* slot;
  const char* errorLine;
};

class FailingCallbackTest : public SceneChangeTest, public ::testing::WithParamInterface<FailingCallback> {};

TEST_P(FailingCallbackTest, IsLoggedAndTheChangeGoesOn) {
  const FailingCallback& c = GetParam();
  const std::string slot = c.slot;
  // The expected log lines carry both the exception's type and this text.
  auto fail = [] { throw std::runtime_error("boom"); };
  int finished = 0;
  changer().m_finish = [&] { ++finished; };
  if (slot == "mid") changer().m_loadSceneMidAction = fail;
  if (slot == "finish-before") changer().m_loadSceneFinish = fail;
  // The failing callback replaces the counter set above, so `finished` stays 0 in this case and is
  // 1 for the other two slots.
  if (slot == "finish") changer().m_finish = fail;
  ASSERT_TRUE(changer().StartChange({"A", "B"}));
  ASSERT_GT(FramesUntilChanged(), 0);

  EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(finished, slot == "finish" ? 0 : 1);
  ASSERT_EQ(log.Count(engine::LogType::Error), 1);
  bool found = false;
  // Messages are compared whole, so a different prefix or exception text fails the test.
  for (const std::string& m : Messages()) found = found || m == c.errorLine;
  EXPECT_TRUE(found) << c.errorLine;
}

INSTANTIATE_TEST_SUITE_P(
    EachCallback, FailingCallbackTest,
    ::testing::Values(FailingCallback{"mid", "[zub]加载场景中回调报错:std::runtime_error: boom"},
                      FailingCallback{"finish-before", "[zub]加载场景结束前,回调报错,std::runtime_error: boom"},
                      FailingCallback{"finish", "[zub]加载场景结束,回调报错,std::runtime_error: boom"}),
    [](const auto& info) {
      std::string name = info.param.slot;
      // Test names may hold only letters, digits and underscores, so "finish-before" becomes
      // "finishbefore".
      std::erase(name, '-');
      return name;
    });

TEST_F(SceneChangeTest, AFailingFinishRoutineIsLoggedAndTheChangeCompletes) {
  int finished = 0;
  changer().m_asyncLoadSceneFinish = []() -> engine::Routine {
    // Waiting a frame first makes the routine throw when it is resumed, not while it is being
    // started.
    co_await engine::NextFrame();
    throw std::runtime_error("routine boom");
  };
  changer().m_finish = [&] { ++finished; };
  changer().StartChange({"A"});
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(log.Contains("routine boom"));
}

TEST_F(SceneChangeTest, AOneSceneListLeavesOnlyThatSceneAndTheKeptObjects) {
  Scene("Old");
  // Loaded additively, Old stands beside the start scene; with the loading scene that makes the
  // three scenes in the unload line.
  scenes().LoadScene("Old", engine::LoadSceneMode::Additive);
  engine::GameObject* kept = engine::GameObject::Create("Service");
  engine::GameObject::DontDestroyOnLoad(kept);
  ASSERT_EQ(Loaded(), (std::vector<std::string>{"Test", "Old"}));
  changer().StartChange({"B"});
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"B"});
  EXPECT_EQ(scenes().GetActiveScene()->name(), "B");
  EXPECT_NE(engine::GameObject::Find("Service"), nullptr);
  EXPECT_TRUE(InOrder(Messages(), {"[zub]卸载当前场景,场景数量:3", "加载新场景:1", "[zub]完成新场景加载:1"}));
}

TEST_F(SceneChangeTest, AFinishCallbackMayStartTheNextChangeAndSetItsOwnCallback) {
  std::vector<std::string> order;
  changer().m_finish = [&] {
    order.push_back("first");
    // The slot has to be emptied before the callback is called. Emptied afterwards, it would lose
    // the callback set here and "second" would never be recorded.
    changer().m_finish = [&] { order.push_back("second"); };
    // The changer must already count as idle at this point, or this request would be refused like
    // any other during a change.
    EXPECT_TRUE(changer().StartChange({"B"})) << "the first change is over when its m_finish runs";
  };
  changer().StartChange({"A"});
  // Runs through both changes: the second one starts in the frame the first one ends.
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"})) << "the callback set during the call is kept";
  EXPECT_EQ(Loaded(), std::vector<std::string>{"B"});
}

TEST_F(SceneChangeTest, OneChangeAtATime) {
  int finished = 0;
  changer().m_finish = [&] { ++finished; };
  ASSERT_TRUE(changer().StartChange({"A"}));
  Frames(5);
  // The request comes five frames into the first change and is refused, not queued: the thirty
  // frames after the end bring neither scene B nor another m_finish.
  EXPECT_FALSE(changer().StartChange({"B"}));
  ASSERT_GT(FramesUntilChanged(), 0);
  Frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Loaded(), std::vector<std::string>{"A"});
  EXPECT_EQ(built, std::vector<std::string>{"A"});
}

TEST_F(SceneChangeTest, ASceneThatCannotBeLoadedStopsTheChangeBeforeItsEnd) {
  int finished = 0;
  changer().m_finish = [&] { ++finished; };
  changer().StartChange({"Nowhere", "A"});
  // The change never reaches its end: after 120 frames it is still waiting, so m_finish has not
  // run and the "loading complete" line is absent, though A in the same list does exist.
  EXPECT_EQ(FramesUntilChanged(120), -1);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
  EXPECT_TRUE(InOrder(Messages(), {"[zub]准备完成场景加载"}));
  EXPECT_EQ(CountOf("[zub]完成新场景加载:2"), 0);
}

// Writes what happens to its object into a shared journal.
class Witness : public engine::Component {
 public:
  // Losing the focus is written as "leave:" and gaining it as "focus:", so a wrong value of the
  // flag would show in the journal.
  void OnApplicationFocus(bool hasFocus) override {
    if (journal) journal->push_back((hasFocus ? "focus:" : "leave:") + gameObject().name());
  }
  void OnDestroy() override {
    if (journal) journal->push_back("gone:" + gameObject().name());
  }
  // Not owned. While it is null the component writes nothing, which lets a test detach an object
  // from its journal.
  std::vector<std::string>* journal = nullptr;
};

TEST_F(SceneChangeTest, TheScenesLeftAreToldAsAFocusLossTellsThemBeforeTheyGo) {
  std::vector<std::string> journal;
  // Makes a named object whose component writes to this test's journal; with a parent given, the
  // object becomes its child.
  auto witness = [&](const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<Witness>()->journal = &journal;
    return go;
  };
  engine::GameObject* farm = witness("Farm");
  witness("Rack", &farm->transform());
  // An inactive object gets no "leave:" entry but is destroyed with its scene, so it appears only
  // as "gone:".
  witness("Sleeping")->SetActive(false);
  engine::GameObject* kept = witness("Kept");
  engine::GameObject::DontDestroyOnLoad(kept);
  Frames(1);

  // The start scene goes with Farm, Rack and Sleeping in it. Both "leave:" entries must precede
  // every "gone:", since a component can save its state only while its scene still stands.
  changer().StartChange({"A"});
  ASSERT_GT(FramesUntilChanged(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"leave:Farm", "leave:Rack", "gone:Sleeping", "gone:Farm", "gone:Rack"}))
      << "active components only, in update order, before the unload; kept objects stay out of it";
  EXPECT_TRUE(engine::Application::isFocused()) << "the application keeps its focus";
  kept->GetComponent<Witness>()->journal = nullptr;  // the journal ends with the test, the world after it
}

}  // namespace
}  // namespace farmtest
