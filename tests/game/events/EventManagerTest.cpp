/*
 * Checks the event manager: listeners kept per integer key, waiters that a coroutine parks until a
 * key fires, and a queue drained by the frame update. A trigger delivers at once to the listeners
 * it finds and hands the event to the waiters of that key; a queued event is delivered in a later
 * frame, within a time budget. Listeners bound to a game object stop receiving once the object is
 * gone. The tests also read the manager's tables directly to see what is left behind. Timed tests
 * step the world by hand, so the length of each frame is known.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/loop/Time.h"
#include "runtime/events/EventData.h"
#include "runtime/events/EventManager.h"
#include "runtime/events/GameEvent.h"
#include "runtime/events/SysEvent.h"
#include "runtime/log/Debugger.h"
#include "support/TestWorld.h"

namespace {

// The integer form of Game_Win. The int and enum overloads reach the same list, so the tests mix
// them freely; the value shows up as 3 in the log.
constexpr int kKey = static_cast<int>(EEventType::Game_Win);

// A panel-like listener that records what reached it.
struct Panel {
  std::string name;
  std::vector<std::string>* log;
  // Logs name and key together, so an entry such as a:3 tells both who was called and for which
  // event.
  bool OnEvent(IEvent& evt) {
    log->push_back(name + ":" + std::to_string(evt.GetKey()));
    return true;
  }
  bool Fail(IEvent&) { throw std::runtime_error("panel " + name + " broke"); }
};

class EventManagerTest : public farmtest::WorldTest {
 protected:
  // Asks for the instance on each call instead of keeping a pointer, which would dangle once a
  // manager is destroyed.
  EventManager& mgr() { return *EventManager::Instance(); }
  std::vector<std::string> log;
  Panel a{"a", &log}, b{"b", &log};
};

TEST_F(EventManagerTest, IsOnePersistentObjectNamedAfterItsClass) {
  EventManager* first = EventManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(EventManager::Instance(), first);
  EXPECT_EQ(first->gameObject().name(), "EventManager");
}

TEST_F(EventManagerTest, BoundListenersEndWithTheirObjectUnboundOnesStay) {
  engine::GameObject* panelObj = engine::GameObject::Create("Panel");
  ASSERT_TRUE(mgr().AddListener(kKey, EventHandle(&a, &Panel::OnEvent), panelObj));
  ASSERT_TRUE(mgr().AddListener(EEventType::Game_Win, EventHandle(&b, &Panel::OnEvent)));
  EXPECT_TRUE(mgr().TriggerEvent(GameEvent(EEventType::Game_Win)));
  EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:3"}));

  engine::GameObject::Destroy(panelObj);
  // Destroy takes effect as the frame runs, so one frame has to pass before the trigger.
  Frames(1);
  log.clear();
  EXPECT_TRUE(mgr().TriggerEvent(GameEvent(kKey)));
  EXPECT_EQ(log, std::vector<std::string>{"b:3"});
  ASSERT_EQ(mgr().m_listenerTable[kKey].size(), 1u);
  // An empty relation marks the listener registered without an object, so the entry that survived
  // is the one of b.
  EXPECT_FALSE(mgr().m_listenerTable[kKey][0]->m_objRelate);

  // Bound to no object at all: never delivered, dropped like a destroyed one.
  EXPECT_TRUE(mgr().AddListener(kKey, EventHandle(&a, &Panel::OnEvent), nullptr));
  log.clear();
  mgr().TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(log, std::vector<std::string>{"b:3"});
  // Passing nullptr is not the same as leaving the argument out: the listener is accepted as
  // bound, and the trigger then brings the list back to b alone.
  EXPECT_EQ(mgr().m_listenerTable[kKey].size(), 1u);
}

TEST_F(EventManagerTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
  farmtest::LogCapture engineLog;
  mgr().AddListener(kKey, EventHandle(&a, &Panel::Fail));
  mgr().AddListener(kKey, EventHandle(&b, &Panel::OnEvent));
  // A throwing listener does not change the result: the trigger still reports true, and the
  // failure is found only in the log.
  EXPECT_TRUE(mgr().TriggerEvent(GameEvent(kKey)));
  EXPECT_EQ(log, std::vector<std::string>{"b:3"});
  ASSERT_EQ(engineLog.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(engineLog.Contains("]: Exception in EventTrigger: std::runtime_error: panel a broke"));
}

TEST_F(EventManagerTest, OneHandleTwiceIsDeliveredTwiceAndDetachTakesTheFirst) {
  engine::GameObject* panelObj = engine::GameObject::Create("Panel");
  const EventHandle handle(&a, &Panel::OnEvent);
  mgr().AddListener(kKey, handle, panelObj);
  // The same owner and operation, but without an object. That is the one difference that shows
  // which of the two entries a detach removes.
  mgr().AddListener(kKey, EventHandle(&a, &Panel::OnEvent));
  mgr().TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(log.size(), 2u);

  // The handle is a new one; it matches by owner and operation, and only one of the two equal
  // entries is taken.
  EXPECT_TRUE(mgr().DetachListener(kKey, EventHandle(&a, &Panel::OnEvent)));
  ASSERT_EQ(mgr().m_listenerTable[kKey].size(), 1u);
  EXPECT_FALSE(mgr().m_listenerTable[kKey][0]->m_objRelate) << "the first (bound) registration goes";

  // Nothing matching still counts as done; a key without a list does not.
  EXPECT_TRUE(mgr().DetachListener(kKey, EventHandle(&b, &Panel::OnEvent)));
  EXPECT_FALSE(mgr().DetachListener(kKey + 100, handle));
  EXPECT_TRUE(mgr().DetachListener(kKey, handle));
  EXPECT_TRUE(mgr().m_listenerTable[kKey].empty());

  // An empty list is still a list: the trigger reports true; an unknown key reports false.
  EXPECT_TRUE(mgr().TriggerEvent(GameEvent(kKey)));
  EXPECT_FALSE(mgr().TriggerEvent(GameEvent(kKey + 100)));
}

TEST_F(EventManagerTest, ListenersChangedDuringDeliveryWaitForTheNextEvent) {
  EventHandle late(&b, &Panel::OnEvent);
  // Changes the list from inside a delivery, adding b and removing a while the trigger is still
  // going through its listeners.
  EventHandle first(&log, [&](IEvent&) {
    log.push_back("first");
    mgr().AddListener(kKey, late);
    mgr().DetachListener(kKey, EventHandle(&a, &Panel::OnEvent));
    return true;
  });
  mgr().AddListener(kKey, first);
  mgr().AddListener(kKey, EventHandle(&a, &Panel::OnEvent));
  // The running delivery keeps to the listeners it started with: a is still called although
  // detached, and b is not called although added.
  mgr().TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "a:3"}));
  log.clear();
  // Must go before the next trigger, or it would run again and add b a second time. What remains
  // is the single entry of b.
  mgr().DetachListener(kKey, first);
  mgr().TriggerEvent(GameEvent(kKey));
  EXPECT_EQ(log, std::vector<std::string>{"b:3"});
}

TEST_F(EventManagerTest, MissingHandlesAreRefusedWithTheirWarnings) {
  // The refusals are checked through their log lines, so the logger is initialised and switched on
  // before anything is captured.
  KV::Debugger::EnsureInitialised();
  KV::Debugger::logSwitch = true;
  farmtest::LogCapture engineLog;
  engine::GameObject* panelObj = engine::GameObject::Create("Panel");
  EXPECT_FALSE(mgr().AddListener(kKey, EventHandle()));
  EXPECT_FALSE(mgr().AddListener(EEventType::Game_Win, EventHandle()));
  // One warning from the int overload and one from the enum overload.
  ASSERT_EQ(engineLog.Count(engine::LogType::Warning), 2);
  EXPECT_TRUE(engineLog.Contains("]: [Kolvi] AddListener failed due to no listener or event key specified."));
  engineLog.Clear();
  // The overloads with an object refuse too, but their text has no tag in front. The capture was
  // cleared above, so the count starts at zero again.
  EXPECT_FALSE(mgr().AddListener(kKey, EventHandle(), panelObj));
  EXPECT_FALSE(mgr().AddListener(EEventType::Game_Win, EventHandle(), panelObj));
  ASSERT_EQ(engineLog.Count(engine::LogType::Warning), 2);
  EXPECT_TRUE(engineLog.Contains("]: AddListener failed due to no listener or event key specified."));
  EXPECT_FALSE(engineLog.Contains("[Kolvi]"));
  // A refused listener leaves no empty list behind, which matters because a trigger reports true
  // for a key with an empty list.
  EXPECT_TRUE(mgr().m_listenerTable.empty());

  EXPECT_FALSE(mgr().TriggerEvent(IEventPtr()));
  // A null event is accepted with true but not stored, so a true result does not prove that
  // something was queued.
  EXPECT_TRUE(mgr().QueueEvent(IEventPtr()));
  EXPECT_TRUE(mgr().m_eventQueue.empty());
}

TEST_F(EventManagerTest, ParametersTravelUntyped) {
  std::any seen1, seen2;
  // This callback returns nothing while Panel::OnEvent returns bool; a handle can be made from
  // either.
  mgr().AddListener(EEventType::Logic_AddItem, EventHandle(&log, [&](IEvent& e) {
    seen1 = e.GetParam1();
    seen2 = e.GetParam2();
  }));
  mgr().TriggerEvent(GameEvent(EEventType::Logic_AddItem, 120, 20));
  // any_cast needs the exact stored type and throws otherwise, so a listener must know that the
  // sender passed int.
  EXPECT_EQ(std::any_cast<int>(seen1), 120);
  EXPECT_EQ(std::any_cast<int>(seen2), 20);
  // This event carries no parameters. The empty values overwrite 120 and 20, which also shows that
  // the second delivery took place.
  mgr().TriggerEvent(SysEvent(EEventType::Logic_AddItem));
  EXPECT_FALSE(seen1.has_value());
  EXPECT_FALSE(seen2.has_value());
  EXPECT_EQ(EventData(EEventType::Logic_AddItem, EventHandle()).m_key, 6);
}

// A component to run routines on.
struct Host : engine::Component {};

class EventWaiterTest : public EventManagerTest {
 protected:
  // Runs while the fixture is constructed, ahead of SetUp, so it relies on the world being there
  // by then.
  Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(EventWaiterTest, ATriggerWithOnlyWaitersHandsThemTheEventAndReportsFalse) {
  auto w1 = std::make_shared<EventWaiter>(kKey);
  auto w2 = std::make_shared<EventWaiter>(kKey, 0.f);
  host->StartRoutine(mgr().WaitEvent(w1));
  host->StartRoutine(mgr().WaitEvent(w2));
  Frames(3);
  EXPECT_EQ(w1->m_state, EEventWaiterState::Waiting);

  auto evt = std::make_shared<GameEvent>(kKey, std::string("payload"));
  // The result speaks for listeners only. There is no list for the key, so it is false although
  // both waiters receive the event.
  EXPECT_FALSE(mgr().TriggerEvent(evt));
  EXPECT_EQ(w1->m_event, evt);
  EXPECT_EQ(w2->m_event, evt);
  EXPECT_TRUE(mgr().m_evtWaiterMap.empty());
  // The trigger stores the event in the waiter, but the state changes only when the waiting
  // routine takes its next step.
  Frames(1);
  EXPECT_EQ(w1->m_state, EEventWaiterState::Received);
  EXPECT_EQ(w2->m_state, EEventWaiterState::Received);
}

TEST_F(EventWaiterTest, TheTimeOutRunsOnGameTimeAndZeroWaitsForever) {
  engine::Time::setTimeScale(2.f);  // game time runs twice as fast as frames' real time
  auto timed = std::make_shared<EventWaiter>(kKey);
  auto forever = std::make_shared<EventWaiter>(kKey, 0.f);
  ASSERT_FLOAT_EQ(timed->m_waitTime, 10.f);
  const double start = engine::Time::time();
  host->StartRoutine(mgr().WaitEvent(timed));
  host->StartRoutine(mgr().WaitEvent(forever));

  double previous = start;
  // The 30 second bound ends the loop if the wait never times out. At double speed a step of 1/60
  // adds 1/30 of game time, so the 10 second limit takes about 300 steps.
  while (timed->m_state == EEventWaiterState::Waiting && engine::Time::time() - start < 30.0) {
    // Keeps the time before the step that ends the wait, so that the checks below can bracket the
    // limit from both sides.
    previous = engine::Time::time();
    world().Step(1.f / 60.f);
  }
  ASSERT_EQ(timed->m_state, EEventWaiterState::OutOfTime);
  EXPECT_GT(engine::Time::time() - start, 10.0);
  EXPECT_LE(previous - start, 10.0) << "it must end on the first frame past the limit";
  EXPECT_LT(engine::Time::time() - start, 10.1);

  // Neither a minute of running the world nor a jump in real time may end a wait whose limit is
  // zero.
  world().RunFor(60.0);
  world().AdvanceRealTime(1000.0);
  Frames(1);
  EXPECT_EQ(forever->m_state, EEventWaiterState::Waiting);

  // The timed-out waiter stays listed until the key's next trigger empties the list.
  ASSERT_EQ(mgr().m_evtWaiterMap[kKey].size(), 2u);
  mgr().TriggerEvent(GameEvent(kKey));
  Frames(1);
  EXPECT_EQ(forever->m_state, EEventWaiterState::Received);
  EXPECT_EQ(timed->m_state, EEventWaiterState::OutOfTime);
  // The timed-out waiter was still listed and got the event as well, but its routine had ended, so
  // its state stays OutOfTime.
  EXPECT_NE(timed->m_event, nullptr);
}

TEST_F(EventWaiterTest, ATimedWaitEndsOnlyOnceMoreThanItsLimitHasPassed) {
  // Frame times that add up exactly (in binary) to the limit: at the limit the waiter still
  // waits, and the first frame beyond it ends the wait.
  struct Case {
    float limit;
    float frame;
    int framesToLimit;
  };
  for (const Case c : {Case{1.f, 0.25f, 4}, Case{0.5f, 0.125f, 4}, Case{3.f, 0.25f, 12}}) {
    SCOPED_TRACE(c.limit);
    auto waiter = std::make_shared<EventWaiter>(kKey, c.limit);
    const double start = engine::Time::time();
    host->StartRoutine(mgr().WaitEvent(waiter));
    for (int frame = 0; frame < c.framesToLimit; ++frame) world().Step(c.frame);
    // Exact equality is intended: if the clock did not land on the limit, the next check would say
    // nothing about the boundary.
    ASSERT_EQ(engine::Time::time() - start, static_cast<double>(c.limit));
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Waiting) << "exactly the limit has passed";
    // In the first case four frames of 0.25 give 1.0, which is not more than the limit; this fifth
    // one gives 1.25 and ends the wait.
    world().Step(c.frame);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::OutOfTime);
  }
}

TEST_F(EventWaiterTest, AnEventAlreadyHandedOverEndsTheWaitAtItsFirstStep) {
  auto waiter = std::make_shared<EventWaiter>(kKey, 1.f);
  waiter->m_event = std::make_shared<GameEvent>(kKey);
  host->StartRoutine(mgr().WaitEvent(waiter));
  // No frame has run since the start: the routine's first step happens inside StartRoutine and
  // finds the event already there.
  EXPECT_EQ(waiter->m_state, EEventWaiterState::Received);
  EXPECT_NO_THROW(host->StartRoutine(mgr().WaitEvent(nullptr)));
}

// One setting of the queue budget. The totals are cumulative, so {3, 6, 7, 7} means 3, 3, 1 and 0
// deliveries, and their number is also how many frames are stepped.
struct QueueCase {
  bool limit;
  float processTime;
  std::vector<std::size_t> deliveredAfterEachFrame;
};

class EventQueueTest : public EventManagerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(EventQueueTest, DrainsOldestFirstWithinTheFrameBudget) {
  const QueueCase& c = GetParam();
  mgr().m_limitQueueProcesing = c.limit;
  mgr().m_queueProcessTime = c.processTime;
  std::vector<int> order;
  // Each key from 0 to 6 has a listener that records it. Events are queued in key order, so oldest
  // first means that entry i equals i.
  for (int key = 0; key < 7; ++key)
    mgr().AddListener(key, EventHandle(&order, [&order](IEvent& e) { order.push_back(e.GetKey()); }));
  for (int key = 0; key < 7; ++key) EXPECT_TRUE(mgr().QueueEvent(GameEvent(key)));
  EXPECT_TRUE(order.empty()) << "queued events wait for the update";

  std::vector<std::size_t> delivered;
  for (std::size_t frame = 0; frame < c.deliveredAfterEachFrame.size(); ++frame) {
    world().Step(1.f / 60.f);
    delivered.push_back(order.size());
  }
  EXPECT_EQ(delivered, c.deliveredAfterEachFrame);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i));
}

// The totals fit a charge of one frame time per event, tested after each delivery. At 1/60, two
// events cost 0.033, still under 0.04, and the third brings it to 0.05, so three pass. With a
// budget of zero the first event already exceeds it, so one passes per frame.
INSTANTIATE_TEST_SUITE_P(Limits, EventQueueTest,
                         ::testing::Values(QueueCase{false, 0.f, {7, 7}},          // all in one frame
                                           QueueCase{true, 0.f, {1, 2, 3, 4}},     // one per frame
                                           QueueCase{true, 0.04f, {3, 6, 7, 7}}),  // three per frame at 1/60
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(EventManagerTest, DestroyingTheManagerEmptiesListenersAndQueueButNotWaiters) {
  EventManager* first = EventManager::Instance();
  first->AddListener(kKey, EventHandle(&a, &Panel::OnEvent));
  first->QueueEvent(GameEvent(kKey));
  auto waiter = std::make_shared<EventWaiter>(kKey);
  engine::GameObject::Create("Host")->AddComponent<Host>()->StartRoutine(first->WaitEvent(waiter));
  // Called directly, so the object stays alive and its tables can still be read afterwards.
  first->OnDestroy();
  EXPECT_TRUE(first->m_listenerTable.empty());
  EXPECT_TRUE(first->m_eventQueue.empty());
  EXPECT_EQ(first->m_evtWaiterMap[kKey].size(), 1u);

  // Its destruction does not keep the service from coming back.
  engine::GameObject::DestroyImmediate(&first->gameObject());
  // From here first is dangling; asking for the instance again makes a new manager with empty
  // tables.
  EventManager* second = EventManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->m_listenerTable.empty());
}

}  // namespace
