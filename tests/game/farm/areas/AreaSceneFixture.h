#pragma once
// A farm scene built in code for the feed machines and trucks: the goods templates (feed, box of
// four egg slots, coin) in the area manager's goods factory, machines and trucks below the area
// manager, a floor tagged "Floor", optionally the farmer, then the root manager, which starts
// everything through the real start-up.
//
// A machine's animator plays "Unlock" (1 s, "UnlockAnimEnd" at its end) in "State" 1 and repeats
// "Create" ("CreateAnimEnd" once per cycle of `cycle` seconds) in "State" 2. A truck's swell
// animator plays "Swell" on the trigger "Do" and raises "Swelled" as it starts.
#include <functional>
#include <memory>
#include <string>

#include "actors/player/Player.h"
#include "actors/player/PlayerPick.h"
#include "core/GameParts.h"
#include "core/NameCenter.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/truck/AreaTruck.h"
#include "game/goods/GoodsFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/loop/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "runtime/util/AnimatorCallBack.h"
#include "runtime/util/Format.h"

namespace areatest {

constexpr float kFrame = 1.f / 60.f;

inline std::string MachineController(float cycle) {
  return KV::Format(R"({{
    "defaultState": "Idle",
    "parameters": [{{"name": "State", "type": "int", "default": 0}}],
    "states": [
      {{"name": "Idle", "clip": "idle", "length": 1, "loop": true}},
      {{"name": "Unlock", "clip": "unlock", "length": 1, "loop": false,
        "events": [{{"name": "UnlockAnimEnd", "time": 1}}]}},
      {{"name": "Create", "clip": "create", "length": {0}, "loop": true,
        "events": [{{"name": "CreateAnimEnd", "time": {0}}}]}}
    ],
    "transitions": [
      {{"from": "Any", "to": "Idle", "conditions": [{{"parameter": "State", "mode": "equals", "value": 0}}]}},
      {{"from": "Any", "to": "Unlock", "conditions": [{{"parameter": "State", "mode": "equals", "value": 1}}]}},
      {{"from": "Any", "to": "Create", "conditions": [{{"parameter": "State", "mode": "equals", "value": 2}}]}}
    ]
  }})", cycle);
}

inline const char* kSwellController = R"({
  "defaultState": "Still",
  "parameters": [{"name": "Do", "type": "trigger"}],
  "states": [
    {"name": "Still", "clip": "still", "length": 1, "loop": true},
    {"name": "Swell", "clip": "swell", "length": 0.05, "loop": false, "events": [{"name": "Swelled", "time": 0}]}
  ],
  "transitions": [
    {"from": "Any", "to": "Swell", "canTransitionToSelf": true,
     "conditions": [{"parameter": "Do", "mode": "set"}]}
  ]
})";

struct MachineOptions {
  bool unlocked = true;
  int price = 10;
  int unlockID = 100;
  int capacity = 60;
  float cycle = 1.f;  // seconds per feed
  engine::Vec3 position{0.f};
};

struct MachineParts {
  AreaPick* machine = nullptr;
  TriggerCallBack* plate = nullptr;
  TriggerCallBack* pickZone = nullptr;
};

struct TruckOptions {
  bool unlocked = true;
  int unlockID = 200;
  float coinInterval = 0.f;
  float initSpeedX = 0.f;
  float initSpeedY = 3.f;
  engine::Vec3 position{20.f, 0.f, 0.f};
};

struct TruckParts {
  AreaTruck* truck = nullptr;
  TriggerCallBack* boxZone = nullptr;
  int swells = 0;
};

class AreaSceneFixture : public farmtest::GoodsFixture {
 protected:
  AreaSceneFixture() : GoodsFixture(false) {
    root = engine::GameObject::Create("GameMgr");
    engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
    areas = Child(root, "Areas");
    areaItem = Child(areas, "AreaItem")->AddComponent<AreaItem>();
    areaManager = areas->AddComponent<AreaMgr>();

    Feed* feed = MakeFeed();
    feed->gameObject().SetActive(false);
    areaItem->m_chickenFeed = feed;
    Box* box = MakeBox(4);
    box->gameObject().SetActive(false);
    areaItem->m_eggBox = box;
    EggMoney* coin = MakeCoin(1);
    coin->gameObject().GetComponent<engine::Rigidbody>()->isKinematic = true;
    coin->gameObject().SetActive(false);
    areaItem->m_eggMoney = coin;

    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->setTag(NameCenter::Floor);
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = engine::Vec3{200.f, 1.f, 200.f};
  }

  // A trigger volume of 2 × 2 × 2 with a relay, at `local` below `parent`.
  static TriggerCallBack* Zone(engine::GameObject* parent, const std::string& name, const engine::Vec3& local) {
    engine::GameObject* zone = Child(parent, name);
    zone->transform().setLocalPosition(local);
    engine::BoxCollider* volume = zone->AddComponent<engine::BoxCollider>();
    volume->size = engine::Vec3{2.f};
    volume->isTrigger = true;
    return zone->AddComponent<TriggerCallBack>();
  }

  // A machine below the area manager: 4 store nodes 0.5 apart along x (layers 1 apart), the outlet
  // 2 up, a plate at +z 4 and the pick zone (part of the unlocked appearance) at +x 4.
  MachineParts AddMachine(const MachineOptions& options = {}) {
    MachineParts parts;
    engine::GameObject* object = Child(areas, "Machine");
    object->transform().setPosition(options.position);
    AreaPick* machine = object->AddComponent<AreaPick>();
    parts.machine = machine;
    machine->m_isInitUnlock = options.unlocked;
    machine->m_unlockPrice = options.price;
    machine->m_unlockID = options.unlockID;
    machine->m_unlockPayTime = 0.f;  // one coin per frame
    machine->m_maxCapacity = options.capacity;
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
    machine->m_workerNavTra->setLocalPosition({-3.f, 0.f, 0.f});
    engine::GameObject* animObject = Child(object, "Model");
    engine::Animator* anim = animObject->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::FromText(MachineController(options.cycle), "machine_test.json"));
    machine->m_machineAnim = anim;
    parts.plate = Zone(object, "Plate", {0.f, 1.f, 4.f});
    parts.pickZone = Zone(machine->m_unlockObj.get(), "PickZone", {4.f, 1.f, 0.f});
    machine->m_unlockTCB = parts.plate;
    machine->m_pickTCB = parts.pickZone;
    return parts;
  }

  // A truck below the area manager: loading spot at its base, the swallow point 2 up and 2 back,
  // the coin outlet 2 up, a box zone at +x 4, a plate at +z 4. `parts` must outlive the scene (it
  // counts the swells).
  void AddTruck(TruckParts& parts, const TruckOptions& options = {}) {
    engine::GameObject* object = Child(areas, "Truck");
    object->transform().setPosition(options.position);
    AreaTruck* truck = object->AddComponent<AreaTruck>();
    parts.truck = truck;
    truck->m_isInitUnlock = options.unlocked;
    truck->m_unlockID = options.unlockID;
    truck->m_lockObj = Child(object, "Lock");
    truck->m_unlockObj = Child(object, "Unlock");
    truck->m_createBoxTra = &Child(object, "Spot")->transform();
    truck->m_flyIntoTra = &Child(object, "Inside")->transform();
    truck->m_flyIntoTra->setLocalPosition({0.f, 2.f, -2.f});
    truck->m_createMoneyTra = &Child(object, "CoinOutlet")->transform();
    truck->m_createMoneyTra->setLocalPosition({0.f, 2.f, 0.f});
    truck->m_flyMoneyInteval = options.coinInterval;
    truck->splashMoneyDataNew.initSpeedX = options.initSpeedX;
    truck->splashMoneyDataNew.initSpeedY = options.initSpeedY;
    truck->splashMoneyDataNew.rotateSpeedOnFloor = 2.f;
    engine::GameObject* swellObject = Child(object, "Body");
    engine::Animator* swell = swellObject->AddComponent<engine::Animator>();
    swell->SetController(engine::AnimatorController::FromText(kSwellController, "truck_test.json"));
    swellObject->AddComponent<AnimatorCallBack>()->SetCallBack("Swelled", [&parts] { ++parts.swells; });
    truck->m_swellAniCon = swell;
    parts.boxZone = Zone(truck->m_unlockObj.get(), "BoxZone", {4.f, 1.f, 0.f});
    truck->m_eggBoxTCB = parts.boxZone;
    truck->m_unlockTCB = Zone(object, "Plate", {0.f, 1.f, 4.f});
  }

  // The farmer, far from every zone: a kinematic body with a box collider tagged "Player".
  Player* AddFarmer() {
    engine::GameObject* object = engine::GameObject::Create("Farmer");
    object->setTag(NameCenter::Player);
    object->transform().setPosition(kAway);
    engine::Rigidbody* body = object->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    object->AddComponent<engine::BoxCollider>()->size = engine::Vec3{0.5f};
    PlayerPick* pick = object->AddComponent<PlayerPick>();
    pick->m_pickFirstTra = &Child(object, "Pile")->transform();
    farmer = object->AddComponent<Player>();
    return farmer;
  }

  // Starts the farm: the root manager builds its managers, the area manager starts the areas.
  void Open() {
    if (!engine::GameObject::Find(SetupGame::m_gameObjName)) engine::GameObject::Create(SetupGame::m_gameObjName);
    game = root->AddComponent<GameMgr>();
    // Until the areas join the root manager's registry, the test starts them the same way.
    if (!game->areaMgr()) areaManager->Init();
  }

  void Walk(const engine::Vec3& to) {
    farmer->transform().setPosition(to);
    Frames(1);
  }
  void WalkInto(const TriggerCallBack* zone) { Walk(zone->transform().position()); }
  void WalkAway() { Walk(kAway); }

  // Runs frames until `done` holds (checked after every frame); false when `seconds` ran out.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  static constexpr engine::Vec3 kAway{0.f, 1.f, 60.f};

  engine::GameObject* root = nullptr;
  engine::GameObject* areas = nullptr;
  AreaItem* areaItem = nullptr;
  AreaMgr* areaManager = nullptr;
  Player* farmer = nullptr;
};

}  // namespace areatest
