/*
 * Exercises the static event table that maps an enum key to a chain of callbacks: adding,
 * removing, dispatching and the errors these raise. The tests build handles from two listeners,
 * fire a key and read the shared log to see who ran and in which order. The first callback under a
 * key fixes the parameter types for that key until its chain is empty again. A mismatch surfaces
 * as EventCenterError from Register and UnRegister, and as EventDispatchError from Dispatch. The
 * table belongs to the current world, so replacing the world drops the registrations.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/events/EventCenter.h"
#include "support/TestWorld.h"

namespace {

enum class ETestLevel { Speed, Capacity };
// A second key enumeration, used against EventName::Upgrade to show that the enumeration type is
// part of a key, not just its number.
enum class EOtherKey { Two = 2 };

// A listener with several operations, so identity by owner and by operation can both be checked.
struct Listener {
  std::string name;
  // Borrowed from the fixture; it must outlive the listener, since every operation except Fail
  // writes through it.
  std::vector<std::string>* log;
  void OnPlain() { log->push_back(name); }
  void OnOther() { log->push_back(name + "-other"); }
  void OnFlag(bool v) { log->push_back(name + (v ? ":true" : ":false")); }
  void OnLevel(ETestLevel) { log->push_back(name + ":level"); }
  void Fail() { throw std::runtime_error("boom from " + name); }
};

class EventCenterTest : public farmtest::WorldTest {
 protected:
  std::vector<std::string> log;
  // Both listeners write to the one log, so its order is the order of calls across them.
  Listener a{"a", &log}, b{"b", &log};
};

TEST_F(EventCenterTest, AKeyKeepsTheShapeOfItsFirstCallback) {
  EventCenter::Register<bool>(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(&a, &Listener::OnFlag));

  // Passes only for an EventCenterError with exactly this text. A call that returns normally is
  // reported by ADD_FAILURE, and another exception type escapes and fails the test.
  const auto expectMismatch = [](auto&& call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const EventCenterError& e) {
      EXPECT_STREQ(e.what(), "This event method parameter does not match the method parameter in the dictionary");
    }
  };
  const auto key = EventName::ShowUpgradeChickenUI;
  expectMismatch([&] { EventCenter::Register<ETestLevel>(key, EventcHandle<ETestLevel>(&b, &Listener::OnLevel)); });
  expectMismatch([&] { EventCenter::Register(key, EventcHandle<>(&b, &Listener::OnPlain)); });
  // Removal is held to the shape as well: a handle of the wrong type throws instead of quietly
  // finding no match.
  expectMismatch([&] { EventCenter::UnRegister<ETestLevel>(key, EventcHandle<ETestLevel>(&a, &Listener::OnLevel)); });
  expectMismatch([&] { EventCenter::UnRegister(key, EventcHandle<>(&a, &Listener::OnPlain)); });

  // The chain is as it was, and a dispatch of another shape fails without calling anyone.
  EventCenter::Dispatch(key, true);
  EXPECT_EQ(log, std::vector<std::string>{"a:true"});
  bool completed = false;
  // A lone callable after the key is taken as the completion callback, so this is a dispatch
  // without parameters against a bool key.
  EXPECT_THROW(EventCenter::Dispatch(key, [&] { completed = true; }), EventDispatchError);
  EXPECT_THROW(EventCenter::Dispatch(key, ETestLevel::Speed), EventDispatchError);
  EXPECT_FALSE(completed);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventCenterTest, UnRegisterRemovesTheLastOccurrenceOfARebuiltCallback) {
  const auto key = EventName::CallWorkerPick;
  EventCenter::Register(key, EventcHandle<>(&a, &Listener::OnPlain));
  EventCenter::Register(key, EventcHandle<>(&b, &Listener::OnPlain));
  // The same callback may be in the chain more than once, and each entry is called.
  EventCenter::Register(key, EventcHandle<>(&a, &Listener::OnPlain));
  EventCenter::Dispatch(key);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  // Neither another operation of the same owner nor the same operation of another owner matches.
  EventCenter::UnRegister(key, EventcHandle<>(&a, &Listener::OnOther));
  Listener twin{"a", &log};
  EventCenter::UnRegister(key, EventcHandle<>(&twin, &Listener::OnPlain));
  log.clear();
  EventCenter::Dispatch(key);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

  // The handle is built anew, so it matches by owner and operation. The chain a, b, a becomes a, b
  // because the last match goes; taking the first would leave b, a.
  EventCenter::UnRegister(key, EventcHandle<>(&a, &Listener::OnPlain));
  log.clear();
  EventCenter::Dispatch(key);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventCenterTest, RemovingTheLastCallbackRemovesTheKey) {
  const auto key = EventName::Upgrade;
  EventCenter::Register<ETestLevel>(key, EventcHandle<ETestLevel>(&a, &Listener::OnLevel));
  EventCenter::UnRegister<ETestLevel>(key, EventcHandle<ETestLevel>(&a, &Listener::OnLevel));

  bool completed = false;
  // The shape is right here, but the key went with its only callback, so the completion callback
  // is not run.
  EventCenter::Dispatch(key, ETestLevel::Speed, [&] { completed = true; });
  EventCenter::Dispatch(key, [&] { completed = true; });  // absent: no shape to mismatch either
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.empty());

  // The key is free for another shape now.
  EXPECT_NO_THROW(EventCenter::Register(key, EventcHandle<>(&b, &Listener::OnPlain)));
  // The same call as the one on the absent key above; now there is a chain to walk, so completion
  // is reported.
  EventCenter::Dispatch(key, [&] { completed = true; });
  EXPECT_TRUE(completed);
  EXPECT_EQ(log, std::vector<std::string>{"b"});

  // Without a handle the whole chain of the key is dropped, whatever its callbacks are.
  EventCenter::UnRegister(key);
  EventCenter::Dispatch(key);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventCenterTest, TheFirstFailureStopsTheDispatchAndReachesTheSenderInFull) {
  const auto key = EventName::UpgradeRefreshUI;
  EventCenter::Register(key, EventcHandle<>(&a, &Listener::OnPlain));
  // The failing callback sits in the middle, so the log can show that the one before it ran and
  // the one after it did not.
  EventCenter::Register(key, EventcHandle<>(&b, &Listener::Fail));
  EventCenter::Register(key, EventcHandle<>(&a, &Listener::OnOther));
  bool completed = false;
  try {
    EventCenter::Dispatch(key, [&] { completed = true; });
    ADD_FAILURE() << "no error";
  } catch (const EventDispatchError& e) {
    // The text is the type name of the original exception followed by its message, so the sender
    // learns both from one error.
    EXPECT_STREQ(e.what(), "std::runtime_error: boom from b");
  }
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_FALSE(completed);

  // A failing completion callback is reported the same way, after every callback ran.
  EventCenter::UnRegister(key, EventcHandle<>(&b, &Listener::Fail));
  log.clear();
  try {
    EventCenter::Dispatch(key, [] { throw std::logic_error("done failed"); });
    ADD_FAILURE() << "no error";
  } catch (const EventDispatchError& e) {
    EXPECT_STREQ(e.what(), "std::logic_error: done failed");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a-other"}));

  // A mismatched dispatch names the mismatch.
  try {
    EventCenter::Dispatch(key, true);
    ADD_FAILURE() << "no error";
  } catch (const EventDispatchError& e) {
    EXPECT_NE(std::string(e.what()).find(EventCenter::kMismatchMessage), std::string::npos) << e.what();
  }
}

TEST_F(EventCenterTest, ADispatchWalksTheChainItFoundWhenItStarted) {
  const auto key = EventName::ShowUpgradeWorkerUI;
  // Declared before it is assigned so that the lambda can capture it by reference and later remove
  // the very handle it runs from.
  EventcHandle<bool> self;
  self = EventcHandle<bool>(&log, [&](bool) {
    log.push_back("self");
    EventCenter::UnRegister<bool>(key, self);
    EventCenter::Register<bool>(key, EventcHandle<bool>(&b, &Listener::OnFlag));
  });
  EventCenter::Register<bool>(key, self);
  EventCenter::Register<bool>(key, EventcHandle<bool>(&a, &Listener::OnFlag));

  // The callback removes itself and adds b while the chain a dispatch found is self, a. That walk
  // still reaches a and does not reach b; the second dispatch finds a, b.
  EventCenter::Dispatch(key, false);
  EXPECT_EQ(log, (std::vector<std::string>{"self", "a:false"}));
  log.clear();
  EventCenter::Dispatch(key, true);
  EXPECT_EQ(log, (std::vector<std::string>{"a:true", "b:true"}));
}

TEST_F(EventCenterTest, KeysOfDifferentEnumerationsWithOneValueAreDifferentKeys) {
  EventCenter::Register(EventName::Upgrade, EventcHandle<>(&a, &Listener::OnPlain));
  // The shapes differ on purpose: if both enumerations shared one key, this registration would
  // throw a mismatch.
  EventCenter::Register<bool>(EOtherKey::Two, EventcHandle<bool>(&b, &Listener::OnFlag));
  EventCenter::Dispatch(EOtherKey::Two, true);
  EventCenter::Dispatch(EventName::Upgrade);
  EXPECT_EQ(log, (std::vector<std::string>{"b:true", "a"}));
}

TEST_F(EventCenterTest, LambdasAndFreeFunctionsHaveIdentitiesToo) {
  // Static, so the lambdas need no capture, which is also what lets one of them convert to a plain
  // function pointer. It is reset below because it outlives a single run of the test.
  static int calls = 0;
  calls = 0;
  const auto key = EventName::CallWorkerPick;
  EventcHandle<> lambda([] { ++calls; });
  EventCenter::Register(key, lambda);
  // Another lambda with the same body is another callback; a copy of the handle is the same one.
  EventCenter::UnRegister(key, EventcHandle<>([] { ++calls; }));
  EventCenter::Dispatch(key);
  EXPECT_EQ(calls, 1);
  EventcHandle<> copy = lambda;
  EventCenter::UnRegister(key, copy);
  EventCenter::Dispatch(key);
  EXPECT_EQ(calls, 1);

  // Two handles made from one function pointer are equal. Had the removal missed, the last
  // dispatch would raise the count from 1 to 11.
  void (*freeFn)() = [] { calls += 10; };
  EventCenter::Register(key, EventcHandle<>(freeFn));
  EventCenter::UnRegister(key, EventcHandle<>(freeFn));
  EventCenter::Dispatch(key);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventCenterTest, NothingAndNullOwnersAreHarmless) {
  const auto key = EventName::Upgrade;
  Listener* nobody = nullptr;
  // Three ways to hold nothing: a default handle, a method with a null owner, and an empty
  // std::function. None of them may throw or leave an entry.
  EXPECT_NO_THROW(EventCenter::Register(key, EventcHandle<>()));
  EXPECT_NO_THROW(EventCenter::Register(key, EventcHandle<>(nobody, &Listener::OnPlain)));
  EXPECT_NO_THROW(EventCenter::Register(key, EventcHandle<>(std::function<void()>())));
  bool completed = false;
  EventCenter::Dispatch(key, [&] { completed = true; });
  EXPECT_FALSE(completed) << "registering nothing must not create the key";
  EXPECT_NO_THROW(EventCenter::UnRegister(key, EventcHandle<>()));
  EXPECT_NO_THROW(EventCenter::Clear());
}

TEST_F(EventCenterTest, ANewWorldStartsWithAnEmptyTable) {
  EventCenter::Register(EventName::CallWorkerPick, EventcHandle<>(&a, &Listener::OnPlain));
  // The old world goes before the next one is made, and the registration of a goes with it
  // although the listener itself is still alive.
  world_.reset();
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  EventCenter::Dispatch(EventName::CallWorkerPick);
  EXPECT_TRUE(log.empty());
}

}  // namespace
