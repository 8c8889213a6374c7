#pragma once
// A farm scene with one rack group and the racks a test adds to it, built in code: the goods
// templates (feed, egg, box, chicken), the group and its racks below the area manager, and the
// farmer, then the root manager, which starts everything through the real start-up.
//
// Tuning: laying time 5 s (level 1) and 3 s (level 2); 3 chickens in house level 1 and 5 in house
// level 2; two chicken types; every upgrade costs 1 coin (the purse holds 50).
#include <functional>
#include <string>
#include <vector>

#include "actors/player/Player.h"
#include "actors/player/PlayerPick.h"
#include "core/GameComponents.h"
#include "core/NameCenter.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/rack/AreaRack.h"
#include "farm/rack/AreaRackHouse.h"
#include "farm/rack/ChickenBase.h"
#include "game/data/FarmFixture.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace racktest {

inline const char* kRackTuning = R"({
  "m_chickenLevelData": {
    "m_timeDataList": [{"m_cost": 1, "m_time": 5.0}, {"m_cost": 0, "m_time": 3.0}],
    "m_numberDataList": [{"m_cost": 1, "m_number": 3}, {"m_cost": 0, "m_number": 5}],
    "m_typeDataList": [{"m_cost": 1}, {"m_cost": 0}]
  },
  "m_workerLevelData": {
    "m_numberDatalist": [{"m_cost": 0, "m_number": 0}],
    "m_moveSpeedDataList": [{"m_cost": 0, "m_moveSpeed": 3}],
    "m_capacityDataList": [{"m_cost": 0, "m_capacity": 4}]
  },
  "m_playerLevelData": {
    "m_moveSpeedDataList": [{"m_cost": 0, "m_moveSpeed": 5}],
    "m_capacityDataList": [{"m_cost": 0, "m_capacity": 10}]
  }
})";

// Chickens and the house read "State" and play "Big" and "Unlock"; -1 means "never set".
inline const char* kRackAnimator = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "State", "type": "int", "default": -1}],
  "states": [
    {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
    {"name": "Big", "clip": "big", "length": 0.3, "loop": false},
    {"name": "Unlock", "clip": "unlock", "length": 0.5, "loop": false}
  ]
})";

constexpr float kFrame = 1.f / 60.f;

// What a test reads of one rack.
struct RackParts {
  AreaRack* rack = nullptr;
  AreaRackHouse* house = nullptr;
  engine::GameObject* houseLevel1 = nullptr;
  engine::GameObject* houseLevel2 = nullptr;
  engine::ParticleEffect* upgradeFx = nullptr;
  engine::ParticleEffect* eggFx = nullptr;
  engine::GameObject* sleepFx = nullptr;
  engine::GameObject* eatFx = nullptr;
  engine::Animator* houseAnim = nullptr;
  TriggerCallBack* putZone = nullptr;
  TriggerCallBack* boxZone = nullptr;
  TriggerCallBack* plate = nullptr;
};

struct RackOptions {
  bool unlocked = true;
  int price = 10;
  int unlockID = 0;
  engine::Vec3 position{0.f};
  int boxSlots = 4;  // slots of the box template (shared by every rack of the scene)
};

class RackFixture : public farmtest::FarmFixture {
 protected:
  RackFixture() {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    content.Write(DataMgr::kDefaultTuningFile, std::string(kRackTuning));
    controller = engine::AnimatorController::FromText(kRackAnimator, "rack_test.json");
    root = engine::GameObject::Create("GameMgr");
    engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
    engine::GameObject* areas = Child(root, "Areas");
    areaItem = Child(areas, "AreaItem")->AddComponent<AreaItem>();
    group = Child(areas, "Group")->AddComponent<AreaCtrl>();
    group->m_lockObj = Child(&group->gameObject(), "Lock");
    group->m_unlockObj = Child(&group->gameObject(), "Unlock");
    group->m_unlockID = 900;
    areaManager = areas->AddComponent<AreaMgr>();
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent->transform());
  }

  engine::Animator* AddAnimator(engine::GameObject* object) {
    engine::Animator* anim = object->AddComponent<engine::Animator>();
    anim->SetController(controller);
    return anim;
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

  // The goods templates; call before opening the farm.
  void MakeTemplates(int boxSlots) {
    engine::GameObject* feedRoot = engine::GameObject::Create("Feed");
    FeedHeap* heap = feedRoot->AddComponent<FeedHeap>();
    heap->m_topObj = Child(feedRoot, "Top");
    heap->m_middleObj = Child(feedRoot, "Middle");
    heap->m_downObj = Child(feedRoot, "Down");
    Feed* feed = feedRoot->AddComponent<Feed>();
    feed->m_feedHeap = heap;
    feed->m_itemThickness = 0.4f;
    feedRoot->SetActive(false);
    areaItem->m_chickenFeed = feed;

    engine::GameObject* eggRoot = engine::GameObject::Create("Egg");
    areaItem->m_eggBase = MakeEgg(eggRoot);
    eggRoot->SetActive(false);

    engine::GameObject* boxRoot = engine::GameObject::Create("Box");
    for (int i = 0; i < boxSlots; ++i) {
      engine::GameObject* slot = Child(boxRoot, "Slot" + std::to_string(i));
      slot->transform().setLocalPosition({0.25f * static_cast<float>(i), 0.f, 0.f});
      MakeEgg(Child(slot, "Egg"))->gameObject().SetActive(false);
    }
    Box* box = boxRoot->AddComponent<Box>();
    box->m_maxPutCount = boxSlots;
    box->m_itemThickness = 0.6f;
    boxRoot->SetActive(false);
    areaItem->m_eggBox = box;

    engine::GameObject* chickenRoot = engine::GameObject::Create("Chicken");
    ChickenBase* chicken = chickenRoot->AddComponent<ChickenBase>();
    for (int type = 1; type <= 2; ++type) {
      ChickenBaseData data;
      data.m_obj = Child(chickenRoot, "Type" + std::to_string(type));
      data.m_level = type;
      AddAnimator(data.m_obj.get());
      chicken->m_chickenDataList.push_back(data);
    }
    chickenRoot->SetActive(false);
    areaItem->m_chickenBase = chicken;
  }

  // An egg with models for levels 1 and 2 (prices 10 and 20).
  static EggBase* MakeEgg(engine::GameObject* root) {
    EggBase* egg = root->AddComponent<EggBase>();
    for (int level = 1; level <= 2; ++level) {
      EggBaseData data;
      data.m_obj = Child(root, "Level" + std::to_string(level));
      data.m_level = level;
      data.m_createMoneyNumber = 1;
      data.m_createMoneyPrice = 10 * level;
      egg->m_eggDataList.push_back(data);
    }
    return egg;
  }

  // A rack below the group: 4 store nodes 0.5 apart, a two-point conveyor, the house with levels
  // 1 (3 places) and 2 (5 places), a put zone at +x 4, a box zone at −x 4 and a plate at +z 4.
  RackParts AddRack(const std::string& name, const RackOptions& options = {}) {
    if (!templatesMade) {
      MakeTemplates(options.boxSlots);
      templatesMade = true;
    }
    RackParts parts;
    engine::GameObject* object = Child(&group->gameObject(), name);
    object->transform().setPosition(options.position);
    AreaRack* rack = object->AddComponent<AreaRack>();
    parts.rack = rack;
    rack->m_isInitUnlock = options.unlocked;
    rack->m_unlockPrice = options.price;
    rack->m_unlockID = options.unlockID;
    rack->m_unlockPayTime = 0.f;  // one coin per frame
    rack->m_lockObj = Child(object, "Lock");
    rack->m_unlockObj = Child(object, "Unlock");
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* node = Child(object, "Feed" + std::to_string(i));
      node->transform().setLocalPosition({0.5f * static_cast<float>(i), 0.f, 1.f});
      rack->m_feedTraList.emplace_back(&node->transform());
    }
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* node = Child(object, "Belt" + std::to_string(i));
      node->transform().setLocalPosition({0.f, 1.f, -1.f - static_cast<float>(i)});
      rack->m_eggMoveTraList.emplace_back(&node->transform());
    }
    rack->m_eatTra = &Child(object, "Eat")->transform();
    rack->m_eatTra->setLocalPosition({0.f, 1.f, 0.f});
    rack->m_eggShowTra = &Child(object, "EggShow")->transform();
    rack->m_eggShowTra->setLocalPosition({0.f, 1.f, -0.5f});
    rack->m_createBoxTra = &Child(object, "Boxes")->transform();
    rack->m_createBoxTra->setLocalPosition({-1.f, 0.f, -3.f});
    rack->m_workerNavTra = &Child(object, "WorkerNav")->transform();
    parts.eatFx = Child(object, "EatFx");
    rack->m_eatFxObj = parts.eatFx;

    engine::GameObject* houseObject = Child(object, "House");
    AreaRackHouse* house = houseObject->AddComponent<AreaRackHouse>();
    parts.house = house;
    parts.houseAnim = AddAnimator(houseObject);
    rack->m_houseAnim = parts.houseAnim;
    for (int level = 1; level <= 2; ++level) {
      AreaRackHouseData data;
      data.m_level = level;
      data.m_houseObj = Child(houseObject, "Level" + std::to_string(level));
      const int places = level == 1 ? 3 : 5;
      for (int k = 0; k < places; ++k) {
        engine::GameObject* place = Child(data.m_houseObj.get(), "Place" + std::to_string(k));
        place->transform().setLocalPosition({static_cast<float>(k), 0.5f, 0.f});
        place->transform().setLocalEulerAngles({0.f, 30.f * static_cast<float>(k), 0.f});
        place->transform().setLocalScale(engine::Vec3{0.5f + 0.1f * static_cast<float>(k)});
        data.m_chickenTraList.emplace_back(&place->transform());
      }
      house->m_houseDataList.push_back(data);
      (level == 1 ? parts.houseLevel1 : parts.houseLevel2) = data.m_houseObj.get();
    }
    parts.sleepFx = Child(houseObject, "SleepFx");
    house->m_sleepFxObj = parts.sleepFx;
    parts.upgradeFx = Child(houseObject, "UpgradeFx")->AddComponent<engine::ParticleEffect>();
    house->m_upgradeFx = parts.upgradeFx;
    parts.eggFx = Child(houseObject, "EggFx")->AddComponent<engine::ParticleEffect>();
    house->m_createEggFx = parts.eggFx;

    parts.putZone = Zone(object, "PutZone", {4.f, 1.f, 0.f});
    parts.boxZone = Zone(object, "BoxZone", {-4.f, 1.f, 0.f});
    parts.plate = Zone(object, "Plate", {0.f, 1.f, 4.f});
    rack->m_putTCB = parts.putZone;
    rack->m_eggBoxTCB = parts.boxZone;
    rack->m_unlockTCB = parts.plate;
    return parts;
  }

  // The farmer, far from every zone: a kinematic body with a box collider tagged "Player".
  Player* AddFarmer() {
    engine::GameObject* object = engine::GameObject::Create("Farmer");
    object->setTag(NameCenter::Player);
    object->transform().setPosition({0.f, 1.f, 50.f});
    engine::Rigidbody* body = object->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    object->AddComponent<engine::BoxCollider>()->size = engine::Vec3{0.5f};
    PlayerPick* pick = object->AddComponent<PlayerPick>();
    pick->m_pickFirstTra = &Child(object, "Pile")->transform();
    farmer = object->AddComponent<Player>();
    return farmer;
  }

  // Starts the farm: the root manager builds its managers, the area manager starts the racks.
  void Open() {
    if (!engine::GameObject::Find(SetupGame::m_gameObjName)) engine::GameObject::Create(SetupGame::m_gameObjName);
    game = root->AddComponent<GameMgr>();
    Frames(1);
  }

  // Where the farmer stands: inside a zone (its world position) or far away.
  void Walk(const engine::Vec3& to) {
    farmer->transform().setPosition(to);
    Frames(2);
  }
  void WalkInto(const TriggerCallBack* zone) { Walk(zone->transform().position()); }
  void WalkAway() { Walk({0.f, 1.f, 50.f}); }

  // Runs frames until `done` holds (checked after every frame); false when `seconds` ran out.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  // Puts `count` feeds into the rack the way a worker does, each from the rack's worker point.
  static void HandOver(AreaRack* rack, int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_FALSE(rack->CheckIsFeedFull());
      rack->SetPutFeed(rack->WorkerNavPoint());
    }
  }

  static int EggsInBoxes(const AreaRack* rack) {
    int eggs = 0;
    for (const auto& box : rack->m_arrangeBoxesList) eggs += box->NowPutCount();
    return eggs;
  }

  std::shared_ptr<const engine::AnimatorController> controller;
  engine::GameObject* root = nullptr;
  AreaItem* areaItem = nullptr;
  AreaCtrl* group = nullptr;
  AreaMgr* areaManager = nullptr;
  Player* farmer = nullptr;
  GameMgr* game = nullptr;
  bool templatesMade = false;
};

}  // namespace racktest
