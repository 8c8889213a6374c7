/*
 * Checks the order in which the world calls component hooks, and what happens when objects are
 * activated, put to sleep, moved or destroyed in the middle of a frame. Probe components append
 * "object.hook" lines to one global log, and a test plants a one-shot action in a probe to make
 * the change from inside a hook. Frame() empties the log, runs one frame and returns what was
 * logged, which is compared with the exact expected sequence. Most tests run a warm-up frame
 * first, so that Awake, OnEnable and Start do not mix with the hooks being measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the probes of all objects, so the order of its entries is the order of calls across
// the whole world.
std::vector<std::string> g_log;

// Logs its hooks under its object's name; `onUpdate` / `onStart` run once, after the hook is logged.
class Probe : public Component {
 public:
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    RunOnce(onStart);
  }
  void Update() override {
    Note("Update");
    RunOnce(onUpdate);
  }
  void LateUpdate() override { Note("Late"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Entries carry the object's name, not the component's: two probes on one object log identical
  // lines.
  void Note(const char* hook) { g_log.push_back(gameObject().name() + "." + hook); }
  // The action is moved to a local and the member emptied before the call, so it cannot run twice
  // and the closure outlives the probe when the action destroys it, as DestroyOwnObjectAtOnce
  // does. Being static, it touches no member after the call.
  static void RunOnce(std::function<void()>& action) {
    if (!action) return;
    auto run = std::move(action);
    action = nullptr;
    run();
  }
};

// Only a LateUpdate: the world must not drop it for lacking an Update.
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_log.push_back(gameObject().name() + ".Late"); }
};

using Log = std::vector<std::string>;

class UpdateOrderTest : public farmtest::WorldTest {
 protected:
  // The log is global and outlives a test, so entries of the previous one must go first.
  UpdateOrderTest() { g_log.clear(); }

  // On an active object Awake and OnEnable are logged during this call, not in the next frame;
  // under an inactive parent they wait until the object is activated.
  Probe* Make(const char* name, Transform* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<Probe>();
  }
  // The log of one frame.
  Log Frame() {
    // Clearing here also drops hooks logged since the last frame, such as an OnDisable from the
    // setup. A test that wants those must read g_log before calling Frame().
    g_log.clear();
    Frames(1);
    return g_log;
  }
};

// A, B and C run in that order; B's Update does something to the others mid-frame.
struct MidFrameCase {
  // Becomes part of the gtest test name, so it must be unique in the suite and made of letters and
  // digits.
  const char* name;
  std::function<void(Probe& a, Probe& c)> before;  // between the warm-up frame and the measured one
  std::function<void(Probe& a, Probe& b, Probe& c)> act;
  // The frame in which B acts, including hooks that the action fires at once; `next` is the frame
  // after it, with no further action.
  Log frame;
  Log next;
};

class MidFrameTest : public UpdateOrderTest, public ::testing::WithParamInterface<MidFrameCase> {};

TEST_P(MidFrameTest, LaterComponentsSeeTheChangeAtTheirTurnEarlierOnesNextFrame) {
  const MidFrameCase& c = GetParam();
  Probe* a = Make("A");
  Probe* b = Make("B");
  Probe* cc = Make("C");
  // Gets Start over with. A component switched off in `before` has therefore already started, and
  // on its return it can update without a Start.
  Frames(1);
  if (c.before) c.before(*a, *cc);
  // The action fires in the first measured frame only, so the second shows the settled state.
  // Capturing c by reference works because the parameter outlives the test body.
  b->onUpdate = [&c, a, b, cc] { c.act(*a, *b, *cc); };
  EXPECT_EQ(Frame(), c.frame);
  EXPECT_EQ(Frame(), c.next);
}

// The Update pass finishes for all components before the LateUpdate pass begins.
const Log kAll = {"A.Update", "B.Update", "C.Update", "A.Late", "B.Late", "C.Late"};

// OnEnable, OnDisable and an immediate OnDestroy appear right after B.Update, since they run
// inside the action. A component woken behind B has missed its Update but still gets LateUpdate,
// while one ahead gets both. Destroy lets C finish both passes and removes it at the end of the
// frame. The new D wakes at once but waits a frame for Start, then updates after C although its
// parent is B.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidFrameTest,
    ::testing::Values(
        MidFrameCase{"DeactivateLater", nullptr, [](Probe&, Probe&, Probe& c) { c.gameObject().SetActive(false); },
                     {"A.Update", "B.Update", "C.OnDisable", "A.Late", "B.Late"},
                     {"A.Update", "B.Update", "A.Late", "B.Late"}},
        MidFrameCase{"DeactivateEarlier", nullptr,
                     [](Probe& a, Probe&, Probe&) { a.gameObject().SetActive(false); },
                     {"A.Update", "B.Update", "A.OnDisable", "C.Update", "B.Late", "C.Late"},
                     {"B.Update", "C.Update", "B.Late", "C.Late"}},
        MidFrameCase{"ActivateLater", [](Probe&, Probe& c) { c.gameObject().SetActive(false); },
                     [](Probe&, Probe&, Probe& c) { c.gameObject().SetActive(true); },
                     {"A.Update", "B.Update", "C.OnEnable", "C.Update", "A.Late", "B.Late", "C.Late"}, kAll},
        MidFrameCase{"ActivateEarlierRunsItsLateUpdateOnly", [](Probe& a, Probe&) { a.gameObject().SetActive(false); },
                     [](Probe& a, Probe&, Probe&) { a.gameObject().SetActive(true); },
                     {"B.Update", "A.OnEnable", "C.Update", "A.Late", "B.Late", "C.Late"}, kAll},
        MidFrameCase{"DisableLater", nullptr, [](Probe&, Probe&, Probe& c) { c.setEnabled(false); },
                     {"A.Update", "B.Update", "C.OnDisable", "A.Late", "B.Late"},
                     {"A.Update", "B.Update", "A.Late", "B.Late"}},
        MidFrameCase{"EnableLater", [](Probe&, Probe& c) { c.setEnabled(false); },
                     [](Probe&, Probe&, Probe& c) { c.setEnabled(true); },
                     {"A.Update", "B.Update", "C.OnEnable", "C.Update", "A.Late", "B.Late", "C.Late"}, kAll},
        MidFrameCase{"DestroyLaterAtOnce", nullptr, [](Probe&, Probe&, Probe& c) { GameObject::DestroyImmediate(&c); },
                     {"A.Update", "B.Update", "C.OnDisable", "C.OnDestroy", "A.Late", "B.Late"},
                     {"A.Update", "B.Update", "A.Late", "B.Late"}},
        MidFrameCase{"DestroyOwnObjectAtOnce", nullptr,
                     [](Probe&, Probe& b, Probe&) { GameObject::DestroyImmediate(&b.gameObject()); },
                     {"A.Update", "B.Update", "B.OnDisable", "B.OnDestroy", "C.Update", "A.Late", "C.Late"},
                     {"A.Update", "C.Update", "A.Late", "C.Late"}},
        MidFrameCase{"DestroyLaterAtFrameEnd", nullptr, [](Probe&, Probe&, Probe& c) { GameObject::Destroy(&c); },
                     {"A.Update", "B.Update", "C.Update", "A.Late", "B.Late", "C.Late", "C.OnDisable", "C.OnDestroy"},
                     {"A.Update", "B.Update", "A.Late", "B.Late"}},
        MidFrameCase{"AddAComponent", nullptr,
                     [](Probe&, Probe& b, Probe&) { GameObject::Create("D", &b.transform())->AddComponent<Probe>(); },
                     {"A.Update", "B.Update", "D.Awake", "D.OnEnable", "C.Update", "A.Late", "B.Late", "C.Late"},
                     {"D.Start", "A.Update", "B.Update", "C.Update", "D.Update", "A.Late", "B.Late", "C.Late",
                      "D.Late"}},
        MidFrameCase{"ReparentLaterUnderAnInactiveParent", nullptr,
                     [](Probe&, Probe&, Probe& c) {
                       // The shelf has no probe and logs nothing. C's own active flag is
                       // untouched: its OnDisable comes purely from the new parent.
                       GameObject* shelf = GameObject::Create("Shelf");
                       shelf->SetActive(false);
                       c.transform().SetParent(&shelf->transform());
                     },
                     {"A.Update", "B.Update", "C.OnDisable", "A.Late", "B.Late"},
                     {"A.Update", "B.Update", "A.Late", "B.Late"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A sleeping component (SetUpdateEnabled(false)) gets neither Update nor LateUpdate; woken, it
// rejoins at its own place: in the frame under way when its turn is still to come.
struct SleepCase {
  const char* name;
  const char* sleeper;  // "A" (before the waker B) or "C" (after it)
  // When true, the sleeper is expected to go on receiving both hooks, so the `asleep` log equals
  // kAll.
  bool keepListed;      // the switch that keeps idle components in the lists
  Log asleep;           // a frame with the sleeper asleep
  Log waking;           // the frame in which B wakes it
};

class SleepTest : public UpdateOrderTest, public ::testing::WithParamInterface<SleepCase> {
 protected:
  // The switch is static and would leak into later tests; the destructor resets it even when an
  // assertion ends the test early.
  ~SleepTest() override { World::KeepIdleComponentsListed(false); }
};

TEST_P(SleepTest, ASleeperIsSkippedAndRejoinsAtItsPlace) {
  const SleepCase& c = GetParam();
  World::KeepIdleComponentsListed(c.keepListed);
  Probe* a = Make("A");
  Probe* b = Make("B");
  Probe* cc = Make("C");
  Frames(1);
  Probe* sleeper = std::string(c.sleeper) == "A" ? a : cc;
  // Sleeping is separate from enabled and active: no OnDisable is expected in the frame that
  // follows.
  sleeper->SetUpdateEnabled(false);
  EXPECT_FALSE(sleeper->updateEnabled());
  EXPECT_EQ(Frame(), c.asleep);
  // Deactivated and activated again while asleep, it still sleeps.
  sleeper->gameObject().SetActive(false);
  // The OnDisable and OnEnable of this round trip are cleared by Frame(), leaving only the proof
  // that activation did not wake the sleeper.
  sleeper->gameObject().SetActive(true);
  EXPECT_EQ(Frame(), c.asleep);
  b->onUpdate = [sleeper] { sleeper->SetUpdateEnabled(true); };
  EXPECT_EQ(Frame(), c.waking);
  EXPECT_EQ(Frame(), kAll);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepTest,
    ::testing::Values(SleepCase{"EarlierWakesNextFrame", "A", false, {"B.Update", "C.Update", "B.Late", "C.Late"},
                                {"B.Update", "C.Update", "A.Late", "B.Late", "C.Late"}},
                      SleepCase{"LaterWakesInTheSameFrame", "C", false, {"A.Update", "B.Update", "A.Late", "B.Late"},
                                kAll},
                      SleepCase{"KeptListedNeverLeaves", "A", true, kAll, kAll}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateOrderTest, AReactivatedComponentKeepsItsPlaceInTheOrder) {
  Probe* a = Make("A");
  Make("B");
  Frames(1);
  a->gameObject().SetActive(false);
  // A whole frame passes without A, so its return has to put it back ahead of B rather than at the
  // end. The disable and enable that follow add a round trip with no frame between.
  Frames(1);
  a->gameObject().SetActive(true);
  a->setEnabled(false);
  a->setEnabled(true);
  g_log.clear();
  EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update", "A.Late", "B.Late"}));
}

TEST_F(UpdateOrderTest, StartRunsBeforeTheFirstUpdateAlsoForOneActivatedDuringTheStartPass) {
  Probe* a = Make("A");
  Probe* later = Make("L");
  // L and W were active when made, so Awake and OnEnable are behind them, but no frame has run and
  // both still owe a Start.
  later->gameObject().SetActive(false);
  Probe* waiting = Make("W");
  waiting->gameObject().SetActive(false);
  // Activated from A's Start, L (ordered after A) starts and updates in the same frame.
  a->onStart = [later] { later->gameObject().SetActive(true); };
  EXPECT_EQ(Frame(), (Log{"A.Start", "L.OnEnable", "L.Start", "A.Update", "L.Update", "A.Late", "L.Late"}));
  // Activated from the Update pass, a component that never started starts in the next frame.
  a->onUpdate = [waiting] { waiting->gameObject().SetActive(true); };
  // W gets neither Update nor LateUpdate here, unlike a component that had already started, which
  // would join this frame.
  EXPECT_EQ(Frame(), (Log{"A.Update", "W.OnEnable", "L.Update", "A.Late", "L.Late"}));
  // W.Start comes ahead of A.Update because pending Starts run before the Update pass; W then
  // updates last, in its own place.
  EXPECT_EQ(Frame(), (Log{"W.Start", "A.Update", "L.Update", "W.Update", "A.Late", "L.Late", "W.Late"}));
}

TEST_F(UpdateOrderTest, AComponentWithOnlyALateUpdateKeepsGettingIt) {
  GameObject* go = GameObject::Create("Z");
  go->AddComponent<LateOnly>();
  Frames(2);
  // Switched off and on between frames, the component must be listed for LateUpdate again, and
  // exactly once.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Frame(), (Log{"Z.Late"}));
  EXPECT_EQ(Frame(), (Log{"Z.Late"}));
}

TEST_F(UpdateOrderTest, ActiveInHierarchyFollowsReparentingAndAncestorsAtEveryDepth) {
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->SetActive(false);
  GameObject* box = GameObject::Create("Box");
  GameObject* egg = GameObject::Create("Egg", &box->transform());
  GameObject* yolk = GameObject::Create("Yolk", &egg->transform());
  yolk->AddComponent<Probe>();
  Frames(1);

  // The chain is now Shelf, Box, Egg, Yolk, so the inactive state has to reach three levels down
  // while Yolk's own flag stays on.
  box->transform().SetParent(&shelf->transform());
  EXPECT_FALSE(egg->activeInHierarchy());
  EXPECT_FALSE(yolk->activeInHierarchy());
  EXPECT_TRUE(yolk->activeSelf());
  // An object made under an inactive parent starts inactive in the hierarchy.
  EXPECT_FALSE(GameObject::Create("New", &egg->transform())->activeInHierarchy());
  EXPECT_EQ(Frame(), Log{});

  // An inactive child stays inactive when its ancestors wake.
  egg->SetActive(false);
  // Box wakes, but Egg's own flag is off and still holds Yolk back until Egg is switched on.
  shelf->SetActive(true);
  EXPECT_TRUE(box->activeInHierarchy());
  EXPECT_FALSE(yolk->activeInHierarchy());
  egg->SetActive(true);
  EXPECT_TRUE(yolk->activeInHierarchy());
  EXPECT_EQ(Frame(), (Log{"Yolk.Update", "Yolk.Late"}));

  // Out from under an inactive shelf to the scene's root: active again, with its hooks.
  shelf->SetActive(false);
  // The next check reads the log directly instead of through Frame(), so the OnDisable from
  // switching the shelf off must be removed here.
  g_log.clear();
  egg->transform().SetParent(nullptr);
  EXPECT_TRUE(yolk->activeInHierarchy());
  EXPECT_EQ(g_log, (Log{"Yolk.OnEnable"}));
  EXPECT_EQ(Frame(), (Log{"Yolk.Update", "Yolk.Late"}));
}

TEST_F(UpdateOrderTest, ObjectsSeeTheirNewStateFromInsideTheHooksOfTheChange) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", &parent->transform());
  Probe* first = parent->AddComponent<Probe>();
  child->AddComponent<Probe>();
  Frames(1);
  // Starts as true so that the check passes only if the hook ran and saw the child inactive.
  bool childActiveSeen = true;
  struct Peek : Component {
    GameObject* child = nullptr;
    bool* seen = nullptr;
    void OnDisable() override { *seen = child->activeInHierarchy(); }
  };
  // Peek sits on the parent, so its OnDisable runs in the middle of the change; the child must
  // report the new state by then, not just once all hooks are done.
  Peek* peek = parent->AddComponent<Peek>();
  peek->child = child;
  peek->seen = &childActiveSeen;
  parent->SetActive(false);
  EXPECT_FALSE(childActiveSeen);
  EXPECT_FALSE(first->isActiveAndEnabled());
}

struct Waker : Component {
  GameObject* crowd = nullptr;
  // Turns false once the probe is destroyed, which the test checks after the activation.
  Ref<Probe> sibling;
  void OnEnable() override {
    crowd->SetActive(true);
    GameObject::DestroyImmediate(sibling.get());
  }
};

// Activations nest: a hook met while one object wakes wakes a whole other tree and destroys a
// component of the first object that has not had its turn yet.
TEST_F(UpdateOrderTest, AnActivationInsideAnActivationHookLeavesBothTreesRight) {
  GameObject* crowd = GameObject::Create("Crowd");
  crowd->SetActive(false);
  // Made under an inactive parent, these probes log nothing until the crowd is activated.
  for (int i = 0; i < 40; ++i) Make("K", &crowd->transform());
  GameObject* parent = GameObject::Create("P");
  // The parent stays inactive while it is put together: Waker's OnEnable uses crowd and sibling,
  // which are set after AddComponent returns.
  parent->SetActive(false);
  parent->AddComponent<Probe>();
  Waker* waker = parent->AddComponent<Waker>();
  waker->crowd = crowd;
  waker->sibling = parent->AddComponent<Probe>();
  Make("C", &parent->transform());

  parent->SetActive(true);
  // The first probe wakes, then Waker's OnEnable wakes the 40 K objects and destroys the sibling,
  // and C follows once that nested activation returns. The sibling never woke, so it leaves no
  // entry, not even OnDestroy.
  Log woken{"P.Awake", "P.OnEnable"};
  for (int i = 0; i < 40; ++i) woken.insert(woken.end(), {"K.Awake", "K.OnEnable"});
  woken.insert(woken.end(), {"C.Awake", "C.OnEnable"});
  EXPECT_EQ(g_log, woken);
  EXPECT_FALSE(waker->sibling);

  // K runs ahead of P in each pass although P woke first: the crowd was created earlier, and
  // waking order does not count. P appears once per hook because its second probe is gone, giving
  // 42 entries a pass.
  Log frame;
  for (const char* hook : {"Start", "Update", "Late"}) {
    for (int i = 0; i < 40; ++i) frame.push_back(std::string("K.") + hook);
    frame.push_back(std::string("P.") + hook);
    frame.push_back(std::string("C.") + hook);
  }
  EXPECT_EQ(Frame(), frame);
}

}  // namespace
