#pragma once
// The farmer's carrying among real areas: the rack scene of the rack tests (racks, goods templates,
// the farmer as a kinematic body tagged "Player") plus a feed machine, a truck and the coin template,
// and the farmer's walk with an animator so his carry animation shows. Zones are entered and left
// by putting the farmer there.
//
// Tuning (the rack scene's): the farmer carries 10; chickens lay every 5 s, 3 per rack; boxes
// hold 4 eggs and are 0.6 thick; sacks are 0.4 thick.
#include <string>
#include <vector>

#include "actors/player/PlayerMove.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/truck/AreaTruck.h"
#include "game/farm/rack/RackFixture.h"
#include "goods/EggMoney.h"
#include "goods/MoneyRotate.h"
#include "platform/physics/SphereCollider.h"
#include "runtime/util/Format.h"

namespace carrytest {

// "CreateAnimEnd" once per production cycle of `cycle` seconds, in "State" 2.
inline std::string MachineAnimator(float cycle) {
  return KV::Format(R"({{
    "defaultState": "Idle",
    "parameters": [{{"name": "State", "type": "int", "default": 0}}],
    "states": [
      {{"name": "Idle", "clip": "idle", "length": 1, "loop": true}},
      {{"name": "Create", "clip": "create", "length": {0}, "loop": true,
        "events": [{{"name": "CreateAnimEnd", "time": {0}}}]}}
    ],
    "transitions": [
      {{"from": "Any", "to": "Idle", "conditions": [{{"parameter": "State", "mode": "equals", "value": 0}}]}},
      {{"from": "Any", "to": "Create", "conditions": [{{"parameter": "State", "mode": "equals", "value": 2}}]}}
    ]
  }})", cycle);
}

struct MachineParts {
  AreaPick* machine = nullptr;
  TriggerCallBack* pickZone = nullptr;
};

struct TruckParts {
  AreaTruck* truck = nullptr;
  TriggerCallBack* boxZone = nullptr;
};

class CarryFixture : public racktest::RackFixture {
 protected:
  engine::GameObject* Areas() const { return &areaManager->gameObject(); }

  // An unlocked feed machine whose production starts half a second after start-up; its pick
  // zone is at +x 4.
  MachineParts AddMachine(const engine::Vec3& at, int capacity = 60, float cycle = 1.f) {
    MachineParts parts;
    engine::GameObject* object = Child(Areas(), "Machine");
    object->transform().setPosition(at);
    AreaPick* machine = object->AddComponent<AreaPick>();
    machine->m_isInitUnlock = true;
    machine->m_unlockID = 100;
    machine->m_maxCapacity = capacity;
    machine->m_delayCreateTime = 0.5f;
    machine->m_lockObj = Child(object, "Lock");
    machine->m_unlockObj = Child(object, "Unlock");
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* node = Child(object, "Feed" + std::to_string(i));
      node->transform().setLocalPosition({0.5f * static_cast<float>(i), 0.f, -2.f});
      machine->m_feedTraList.emplace_back(&node->transform());
    }
    machine->m_craeteShowTra = &Child(object, "Outlet")->transform();
    machine->m_craeteShowTra->setLocalPosition({0.f, 2.f, 0.f});
    machine->m_workerNavTra = &Child(object, "WorkerNav")->transform();
    engine::Animator* anim = Child(object, "Model")->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::FromText(MachineAnimator(cycle), "machine_test.json"));
    machine->m_machineAnim = anim;
    parts.pickZone = Zone(object, "PickZone", {4.f, 1.f, 0.f});
    machine->m_pickTCB = parts.pickZone;
    machine->m_unlockTCB = Zone(object, "Plate", {0.f, 1.f, 6.f});
    parts.machine = machine;
    return parts;
  }

  // An unlocked truck; its box zone is at +x 4, its loading spot at its base.
  TruckParts AddTruck(const engine::Vec3& at) {
    if (!coinMade) MakeCoin();
    TruckParts parts;
    engine::GameObject* object = Child(Areas(), "Truck");
    object->transform().setPosition(at);
    AreaTruck* truck = object->AddComponent<AreaTruck>();
    truck->m_isInitUnlock = true;
    truck->m_unlockID = 200;
    truck->m_lockObj = Child(object, "Lock");
    truck->m_unlockObj = Child(object, "Unlock");
    truck->m_createBoxTra = &Child(object, "Spot")->transform();
    truck->m_flyIntoTra = &Child(object, "Inside")->transform();
    truck->m_flyIntoTra->setLocalPosition({0.f, 2.f, -2.f});
    truck->m_createMoneyTra = &Child(object, "CoinOutlet")->transform();
    truck->m_createMoneyTra->setLocalPosition({0.f, 2.f, 0.f});
    truck->splashMoneyDataNew.initSpeedY = 3.f;
    parts.boxZone = Zone(object, "BoxZone", {4.f, 1.f, 0.f});
    truck->m_eggBoxTCB = parts.boxZone;
    truck->m_unlockTCB = Zone(object, "Plate", {0.f, 1.f, 6.f});
    parts.truck = truck;
    return parts;
  }

  // The coin template: a body with a solid ball and a trigger ball.
  void MakeCoin() {
    coinMade = true;
    engine::GameObject* coinRoot = engine::GameObject::Create("Coin");
    coinRoot->AddComponent<engine::Rigidbody>()->isKinematic = true;
    coinRoot->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    engine::SphereCollider* trigger = coinRoot->AddComponent<engine::SphereCollider>();
    trigger->radius = 0.3f;
    trigger->isTrigger = true;
    coinRoot->AddComponent<EggMoney>();
    coinRoot->AddComponent<MoneyRotate>();
    coinRoot->SetActive(false);
    areaItem->m_eggMoney = coinRoot->GetComponent<EggMoney>();
  }

  // The rack scene's farmer plus his walk and an animator, so the pile drives his animation.
  Player* AddWalkingFarmer() {
    AddFarmer();
    move = farmer->gameObject().AddComponent<PlayerMove>();
    anim = AddAnimator(Child(&farmer->gameObject(), "Model"));
    return farmer;
  }

  PlayerPick* Pick() const { return farmer->playerPick(); }
  int Carried() const { return Pick()->m_nowPickCount; }
  int AnimState() const { return anim->GetInteger("State"); }

  // Frames until the pile holds `count` items; false when `seconds` ran out.
  bool CarryUntil(int count, double seconds) {
    return RunUntil([&] { return Carried() == count; }, seconds);
  }

  // The rack lays eggs from `feeds` sacks handed in and waits until it offers `boxes` boxes.
  bool StockBoxes(AreaRack* rack, int feeds, int boxes) {
    HandOver(rack, feeds);
    return RunUntil([&] { return rack->NowBoxCount() >= boxes; }, 60.0);
  }

  // Time of every pick (the frame's game time) while standing for `seconds`.
  std::vector<double> PickTimes(double seconds) {
    std::vector<double> times;
    int last = Carried();
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      if (Carried() != last) times.push_back(engine::Time::time());
      last = Carried();
    }
    return times;
  }

  PlayerMove* move = nullptr;
  engine::Animator* anim = nullptr;
  bool coinMade = false;
};

}  // namespace carrytest
