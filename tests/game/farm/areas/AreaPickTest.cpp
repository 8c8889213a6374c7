// The feed machine: its start delay, production driven by the animator's events, the store that
// fills place by place and the two carriers that empty it.
#include <gtest/gtest.h>

#include <vector>

#include "game/farm/areas/AreaSceneFixture.h"
#include "runtime/events/EventCenter.h"

namespace {

using areatest::MachineOptions;
using areatest::MachineParts;
using State = AreaPick::EPickMachineState;

// These tests run a feed machine through its life in a scene built in code and check its state
// after single frames. Each test adds the machine, and a visitor or the farmer where it needs one,
// then calls Open() to start the scene, and steps time with Frames or RunUntil. Two counters carry
// most checks: m_createGoodsCount rises when a feed is launched, m_nowGoodsCount when it lands, so
// their difference is what is in the air. A take by either carrier lowers both. The farmer's tests
// share these helpers but are skipped in builds without his code.
class AreaPickTest : public areatest::AreaSceneFixture {
 protected:
  // Counts from the places' own flags, independently of m_nowGoodsCount, so that comparing the two
  // shows when they drift apart.
  static int LyingPlaces(const AreaPick& machine) {
    int n = 0;
    for (const AreaPickFeedItem& place : machine.m_feedItemList) n += place.IsMoveComplete() ? 1 : 0;
    return n;
  }
  static int MachineAnimState(const AreaPick& machine) { return machine.m_machineAnim->GetInteger("State"); }
};

struct FeedLandings {
  int count = 0;
  void OnLanded() { ++count; }
};

TEST_F(AreaPickTest, AMachineThatLoadsUnlockedStartsAfterItsDelay) {
  AreaPick* machine = AddMachine().machine;
  Open();
  EXPECT_TRUE(machine->IsUnlock());
  // The four nodes make one layer, so m_layerCount is the number of places in a layer: place 13 is
  // at node 13 % 4 = 1 in layer 13 / 4 = 3.
  EXPECT_EQ(machine->m_layerCount, 4);
  ASSERT_EQ(machine->m_feedItemList.size(), 60u);
  // Place 13 lies on node 1, three layers up.
  EXPECT_EQ(machine->m_feedItemList[13].ItemPos(), machine->m_feedTraList[1]->position() + engine::Vec3(0.f, 3.f, 0.f));

  const double start = engine::Time::time();
  ASSERT_TRUE(RunUntil([&] { return machine->m_nowState == State::Create; }, 5.0));
  // The change is seen only at a frame's end, hence the tolerance of two frames around the 3 s
  // delay.
  EXPECT_NEAR(engine::Time::time() - start, 3.0, 2 * areatest::kFrame);
  Frames(1);
  EXPECT_EQ(MachineAnimState(*machine), 2);
}

TEST_F(AreaPickTest, AMachineUnlockedByPayingPlaysItsUnlockThenWaitsTheDelay) {
  MachineParts parts = AddMachine({.unlocked = false, .price = 10});
  AreaPick* machine = parts.machine;
  Open();
  EXPECT_EQ(machine->m_nowState, State::Idle);
  EXPECT_FALSE(machine->m_unlockObj->activeSelf());
  // Starts the payment without a farmer on the plate. At one coin per frame the price of 10 is
  // paid well within the second allowed below.
  machine->SetUnlockPay(true);
  ASSERT_TRUE(RunUntil([&] { return machine->IsUnlock(); }, 1.0));
  const double unlocked = engine::Time::time();
  EXPECT_EQ(machine->m_nowState, State::Unlock);

  // The delay starts at the end of the one-second unlock animation, not at the unlock.
  ASSERT_TRUE(RunUntil([&] { return machine->m_nowState != State::Unlock; }, 6.0));
  // The state stays Unlock through the 1 s animation and the 3 s delay, so the first change seen
  // is the one to Create, about 4 s after the unlock.
  EXPECT_EQ(machine->m_nowState, State::Create);
  EXPECT_NEAR(engine::Time::time() - unlocked, 4.0, 3 * areatest::kFrame);
}

// A cycle of 0.1 s with flights of 0.5 s keeps five feeds in the air: each aims at a place of its
// own, and the store counts what lies there.
TEST_F(AreaPickTest, TheSixtiethFeedStopsProductionWhileFeedsStillFlyAndATakeResumesIt) {
  AreaPick* machine = AddMachine({.cycle = 0.1f}).machine;
  Open();
  bool sawSeveralInFlight = false;
  ASSERT_TRUE(RunUntil([&] {
    const int flying = machine->m_createGoodsCount - machine->m_nowGoodsCount;
    sawSeveralInFlight = sawSeveralInFlight || flying >= 3;
    // Checked after every frame, so a place marked complete without being counted, or the reverse,
    // fails at once.
    EXPECT_EQ(LyingPlaces(*machine), machine->m_nowGoodsCount);
    return machine->m_createGoodsCount == 60;
  }, 15.0));
  EXPECT_TRUE(sawSeveralInFlight);
  // Production stops on the launched count. If it waited for 60 landed feeds, those still in the
  // air would have no place left.
  EXPECT_LT(machine->m_nowGoodsCount, 60);
  EXPECT_EQ(machine->m_nowState, State::Idle);
  EXPECT_TRUE(machine->m_isFull);

  // One second is twice the flight time: everything lands, and a machine that had not stopped
  // would show extra launches.
  Frames(60);
  EXPECT_EQ(machine->m_createGoodsCount, 60);
  EXPECT_EQ(machine->m_nowGoodsCount, 60);
  EXPECT_EQ(LyingPlaces(*machine), 60);
  for (const AreaPickFeedItem& place : machine->m_feedItemList) {
    ASSERT_TRUE(place.m_itemFeed);
    EXPECT_TRUE(place.m_itemFeed->gameObject().activeSelf());
    EXPECT_EQ(place.m_itemFeed->transform().position(), place.ItemPos());
  }

  // Both outputs start with values the call must change, so a call that writes nothing fails.
  engine::Vec3 at{-1.f};
  bool isEmpty = true;
  machine->SetWorkerPick(at, isEmpty);
  // Takes come from the highest filled place, which keeps the filled places contiguous from 0.
  EXPECT_EQ(at, machine->m_feedItemList[59].ItemPos());
  EXPECT_FALSE(isEmpty);
  // The place keeps its feed object, only switched off.
  EXPECT_FALSE(machine->m_feedItemList[59].m_itemFeed->gameObject().activeSelf());
  EXPECT_EQ(machine->m_nowState, State::Create);
  EXPECT_FALSE(machine->m_isFull);
  // Two seconds cover a 0.1 s cycle and a 0.5 s flight but not another 3 s start delay, so
  // production has to resume at once.
  ASSERT_TRUE(RunUntil([&] { return machine->m_nowGoodsCount == 60; }, 2.0));
  EXPECT_EQ(machine->m_nowState, State::Idle);
}

TEST_F(AreaPickTest, TheStoreIsEmptyUntilTheFirstFeedLandsAndEachLandingCallsTheWorkers) {
  FeedLandings landings;
  EventCenter::Register(EventName::CallWorkerPick, EventcHandle<>(&landings, &FeedLandings::OnLanded));
  AreaPick* machine = AddMachine({.cycle = 1.f}).machine;
  Open();
  ASSERT_TRUE(RunUntil([&] { return machine->m_createGoodsCount == 1; }, 5.0));
  EXPECT_TRUE(machine->CheckIsEmpty());
  // 27 frames are 0.45 s, just short of the landing; the 0.1 s allowed afterwards reaches past 0.5
  // s.
  Frames(27);  // the flight lasts 0.5 s
  EXPECT_TRUE(machine->CheckIsEmpty());
  EXPECT_EQ(landings.count, 0);
  ASSERT_TRUE(RunUntil([&] { return !machine->CheckIsEmpty(); }, 0.1));
  EXPECT_EQ(machine->m_nowGoodsCount, 1);
  EXPECT_EQ(landings.count, 1);
}

TEST_F(AreaPickTest, AWorkerNeverTakesFromAnEmptyStoreAndSeesTheLastTakeEmptyIt) {
  AreaPick* machine = AddMachine({.capacity = 2, .cycle = 0.2f}).machine;
  Open();
  engine::Vec3 at{5.f};
  bool isEmpty = false;
  // Still within the start delay, so nothing has been launched. The take must report a zero
  // position and leave both counters at 0, not below.
  machine->SetWorkerPick(at, isEmpty);
  EXPECT_EQ(at, engine::Vec3(0.f));
  EXPECT_TRUE(isEmpty);
  EXPECT_EQ(machine->m_nowGoodsCount, 0);
  EXPECT_EQ(machine->m_createGoodsCount, 0);

  ASSERT_TRUE(RunUntil([&] { return machine->m_nowGoodsCount == 2; }, 5.0));
  machine->SetWorkerPick(at, isEmpty);
  EXPECT_EQ(at, machine->m_feedItemList[1].ItemPos());
  // isEmpty describes the store after the take: false with one feed left, true once the second is
  // gone.
  EXPECT_FALSE(isEmpty);
  machine->SetWorkerPick(at, isEmpty);
  EXPECT_EQ(at, machine->m_feedItemList[0].ItemPos());
  EXPECT_TRUE(isEmpty);
  EXPECT_EQ(machine->m_nowGoodsCount, 0);
  EXPECT_EQ(machine->m_createGoodsCount, 0);
}

// The zone of a locked machine does nothing, whatever the scene leaves switched on.
TEST_F(AreaPickTest, TheLockedMachinesPickZoneIgnoresTheFarmer) {
  MachineParts parts = AddMachine({.unlocked = false});
  // A bare body with the farmer's tag and no Player component, so this test also runs in builds
  // without his code.
  engine::GameObject* visitor = engine::GameObject::Create("Visitor");
  visitor->setTag(NameCenter::Player);
  visitor->transform().setPosition(kAway);
  visitor->AddComponent<engine::BoxCollider>()->size = engine::Vec3{0.5f};
  visitor->AddComponent<engine::Rigidbody>()->isKinematic = true;
  Open();
  // The pick zone is a child of this object. Left inactive, the zone could not react at all and
  // the check would prove nothing about the lock.
  parts.machine->m_unlockObj->SetActive(true);
  visitor->transform().setPosition(parts.pickZone->transform().position());
  Frames(2);
  EXPECT_FALSE(parts.machine->m_isPlayInside);
  parts.machine->m_nowRemainPrice = 1;
  parts.machine->SetUnlockPay(true);
  Frames(1);
  ASSERT_TRUE(parts.machine->IsUnlock());
  // Leaving and coming back gives the unlocked machine a fresh entry to react to.
  visitor->transform().setPosition(kAway);
  Frames(1);
  visitor->transform().setPosition(parts.pickZone->transform().position());
  Frames(1);
  EXPECT_TRUE(parts.machine->m_isPlayInside);
}

class AreaPickFarmerTest : public AreaPickTest {
 protected:
  void SetUp() override {
    if constexpr (!GameParts::kPlayer) GTEST_SKIP() << "needs the farmer's code in the build";
  }
  // Valid only after AddFarmer(), as farmer is null until then.
  PlayerPick& Pick() { return *farmer->playerPick(); }
};

// Entering an empty machine opens nothing; the next landing opens picking, and the pick that
// empties the store closes it, so the farmer never takes from an empty store.
TEST_F(AreaPickFarmerTest, TheFarmerPicksWhenAFeedLandsAndStopsAtTheLastOne) {
  MachineParts parts = AddMachine({.cycle = 2.f});
  AddFarmer();
  Open();
  farmer->SetStartGame();
  Frames(1);
  WalkInto(parts.pickZone);
  EXPECT_TRUE(parts.machine->m_isPlayInside);
  EXPECT_FALSE(Pick().m_isPick);

  ASSERT_TRUE(RunUntil([&] { return parts.machine->m_nowGoodsCount == 1; }, 8.0));
  EXPECT_TRUE(Pick().m_isPick);
  ASSERT_TRUE(RunUntil([&] { return Pick().m_nowPickCount == 1; }, 1.0));
  EXPECT_EQ(parts.machine->m_nowGoodsCount, 0);
  EXPECT_TRUE(parts.machine->CheckIsEmpty());
  EXPECT_FALSE(Pick().m_isPick);
  Frames(60);  // a whole second of pick intervals with nothing to take
  EXPECT_EQ(Pick().m_nowPickCount, 1);
  EXPECT_EQ(parts.machine->m_nowGoodsCount, 0);
  // The next launch is due 2 s after the previous one, so none has happened yet and the take alone
  // brought this back to 0.
  EXPECT_EQ(parts.machine->m_createGoodsCount, 0);

  ASSERT_TRUE(RunUntil([&] { return Pick().m_nowPickCount == 2; }, 3.0));
  EXPECT_EQ(parts.machine->m_nowGoodsCount, 0);
}

// Feed landing while the farmer picks must not restart his interval: with a cycle of 0.2 s under
// his 0.5 s interval, a restart at every landing would keep him from ever picking.
TEST_F(AreaPickFarmerTest, FeedLandingWhileTheFarmerPicksKeepsHisIntervalRunning) {
  MachineParts parts = AddMachine({.cycle = 0.2f});
  AddFarmer();
  Open();
  farmer->SetStartGame();
  // With feeds already lying there, entering the zone opens picking by itself, without waiting for
  // a landing.
  ASSERT_TRUE(RunUntil([&] { return parts.machine->m_nowGoodsCount >= 2; }, 8.0));
  Pick().m_pickInterval = 0.5f;
  WalkInto(parts.pickZone);
  ASSERT_TRUE(Pick().m_isPick);

  std::vector<double> picks;
  ASSERT_TRUE(RunUntil([&] {
    if (Pick().m_nowPickCount > static_cast<int>(picks.size())) picks.push_back(engine::Time::time());
    return picks.size() == 4;
  }, 3.0));
  // Four picks give three gaps. Two or three feeds land within each, so a restarted interval would
  // show as a longer gap or a timeout above.
  for (std::size_t i = 1; i < picks.size(); ++i) EXPECT_NEAR(picks[i] - picks[i - 1], 0.5, 1.5 * areatest::kFrame);
}

TEST_F(AreaPickFarmerTest, TheFarmerOnThePlatePaysUnlocksAndIsPutAtThePushPointAtHisHeight) {
  MachineParts parts = AddMachine({.unlocked = false, .price = 10});
  parts.machine->m_usePushPlayer = true;
  parts.machine->m_pushTra = &Child(&parts.machine->gameObject(), "Push")->transform();
  // The point's height of 5 differs from the farmer's on the plate, so taking over all three
  // coordinates would fail the check on y.
  parts.machine->m_pushTra->setLocalPosition({7.f, 5.f, -3.f});
  AddFarmer();
  Open();
  const int purse = Purse();
  WalkInto(parts.plate);
  const float height = farmer->transform().position().y;
  ASSERT_TRUE(RunUntil([&] { return parts.machine->IsUnlock(); }, 1.0));
  EXPECT_EQ(Purse(), purse - 10);
  EXPECT_EQ(parts.machine->m_nowState, State::Unlock);
  const engine::Vec3 at = farmer->transform().position();
  EXPECT_FLOAT_EQ(at.x, 7.f);
  EXPECT_FLOAT_EQ(at.y, height);
  EXPECT_FLOAT_EQ(at.z, -3.f);
  // At one coin per frame, a payment that went on after the unlock would cost him up to ten more
  // coins here.
  Frames(10);
  EXPECT_EQ(Purse(), purse - 10);
}

TEST_F(AreaPickFarmerTest, AWorkersTakeThatEmptiesTheStoreClosesTheFarmersPicking) {
  MachineParts parts = AddMachine({.cycle = 5.f});
  AddFarmer();
  Open();
  farmer->SetStartGame();
  ASSERT_TRUE(RunUntil([&] { return parts.machine->m_nowGoodsCount == 1; }, 10.0));
  // Half a second leaves room for the worker's take before the farmer's first pick.
  Pick().m_pickInterval = 0.5f;
  WalkInto(parts.pickZone);
  ASSERT_TRUE(Pick().m_isPick);

  engine::Vec3 at;
  bool isEmpty = false;
  parts.machine->SetWorkerPick(at, isEmpty);  // before the farmer's interval is up
  EXPECT_TRUE(isEmpty);
  EXPECT_FALSE(Pick().m_isPick);
  // Two full intervals, enough for a pick that was not cancelled to show.
  Frames(60);
  EXPECT_EQ(Pick().m_nowPickCount, 0);
  EXPECT_EQ(parts.machine->m_nowGoodsCount, 0);
  EXPECT_EQ(parts.machine->m_createGoodsCount, 0);
  EXPECT_TRUE(Pick().m_feedList.empty());

  ASSERT_TRUE(RunUntil([&] { return parts.machine->m_nowGoodsCount == 1; }, 6.0));
  // He never left the zone, so the landing alone has to reopen picking.
  EXPECT_TRUE(Pick().m_isPick);
}

}  // namespace
