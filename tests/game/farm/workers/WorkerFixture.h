#pragma once
// A farm scene for the hired workers, built in code: a 40 × 40 floor with its navigation surface,
// the area manager with the feed template and one unlocked rack group, the feed machines and racks
// a test adds, and the worker manager with its template (an agent, a kinematic body with a capsule,
// a pile anchor and a model with the "State" animator), its spawn node and two wander nodes. Then
// the root manager starts everything through the real start-up.
//
// Machines stand on the west (x < 0), racks on the east (x > 0), the spawn node south and the
// wander nodes north. No machine runs its production: a test puts feed in with CreateFeed, as the
// production animation's event does.
//
// Tuning: worker number `workersAtStart` (1 unless given) at level 1, one more per level up to 3; walking speed
// 8 then 10, capacity 3 then 5; laying takes 30 s, so a rack's store empties slowly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/workers/WorkerBase.h"
#include "actors/workers/WorkerMgr.h"
#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "core/SetupGame.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "game/data/FarmFixture.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "runtime/pool/PoolMgr.h"

namespace workertest {

inline std::string WorkerTuning(int workersAtStart) {
  return R"({
  "m_chickenLevelData": {
    "m_timeDataList": [{"m_cost": 0, "m_time": 30.0}],
    "m_numberDataList": [{"m_cost": 0, "m_number": 1}],
    "m_typeDataList": [{"m_cost": 0}]
  },
  "m_workerLevelData": {
    "m_numberDatalist": [{"m_cost": 1, "m_number": )" +
         std::to_string(workersAtStart) + R"(}, {"m_cost": 1, "m_number": )" + std::to_string(workersAtStart + 1) +
         R"(}, {"m_cost": 0, "m_number": )" + std::to_string(workersAtStart + 2) + R"(}],
    "m_moveSpeedDataList": [{"m_cost": 1, "m_moveSpeed": 8.0}, {"m_cost": 0, "m_moveSpeed": 10.0}],
    "m_capacityDataList": [{"m_cost": 1, "m_capacity": 3}, {"m_cost": 0, "m_capacity": 5}]
  },
  "m_playerLevelData": {
    "m_moveSpeedDataList": [{"m_cost": 0, "m_moveSpeed": 5}],
    "m_capacityDataList": [{"m_cost": 0, "m_capacity": 10}]
  }
})";
}

inline const char* kStateAnimator = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "State", "type": "int", "default": -1}],
  "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true}]
})";

using State = WorkerBase::EWorkerState;

class WorkerFixture : public farmtest::FarmFixture {
 protected:
  explicit WorkerFixture(int workersAtStart = 1) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    // Pool copies need the types registered, also while the game's registry leaves them out.
    engine::ComponentRegistry::Global().Register<WorkerMgr>("WorkerMgr");
    engine::ComponentRegistry::Global().Register<WorkerBase>("WorkerBase");
    engine::Random::Seed(7);
    content.Write(DataMgr::kDefaultTuningFile, WorkerTuning(workersAtStart));

    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().setPosition({0.f, -0.05f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = engine::Vec3{40.f, 0.1f, 40.f};
    engine::NavMeshSurface* surface = floor->AddComponent<engine::NavMeshSurface>();
    surface->center = {0.f, 0.05f, 0.f};
    surface->size = {40.f, 40.f};

    root = engine::GameObject::Create("GameMgr");
    engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
    engine::GameObject* areas = Child(root, "Areas");
    areaItem = Child(areas, "AreaItem")->AddComponent<AreaItem>();
    areaItem->m_chickenFeed = MakeFeedTemplate();
    group = Child(areas, "Group")->AddComponent<AreaCtrl>();
    group->m_isInitUnlock = true;
    group->m_unlockID = 900;
    group->m_lockObj = Child(&group->gameObject(), "Lock");
    group->m_unlockObj = Child(&group->gameObject(), "Unlock");
    areaManager = areas->AddComponent<AreaMgr>();

    engine::GameObject* workers = Child(root, "Workers");
    workerMgr = workers->AddComponent<WorkerMgr>();
    workerMgr->m_workerBase = MakeWorkerTemplate();
    bornTra = &Child(workers, "Born")->transform();
    bornTra->setPosition({0.f, 0.f, -10.f});
    bornTra->setRotation(engine::math::FromEuler({0.f, 90.f, 0.f}));
    workerMgr->m_bornTra = bornTra;
    for (float x : {-3.f, 3.f}) {
      engine::Transform* node = &Child(workers, "Wander")->transform();
      node->setPosition({x, 0.f, 12.f});
      workerMgr->m_randomTraList.emplace_back(node);
    }
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent->transform());
  }

  static Feed* MakeFeedTemplate() {
    engine::GameObject* feedRoot = engine::GameObject::Create("Feed");
    FeedHeap* heap = feedRoot->AddComponent<FeedHeap>();
    heap->m_topObj = Child(feedRoot, "Top");
    heap->m_middleObj = Child(feedRoot, "Middle");
    heap->m_downObj = Child(feedRoot, "Down");
    Feed* feed = feedRoot->AddComponent<Feed>();
    feed->m_feedHeap = heap;
    feed->m_itemThickness = 0.4f;
    feedRoot->SetActive(false);
    return feed;
  }

  WorkerBase* MakeWorkerTemplate() {
    engine::GameObject* go = engine::GameObject::Create("Worker");
    engine::NavMeshAgent* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->angularSpeed = 720.f;
    engine::Rigidbody* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    engine::CapsuleCollider* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = engine::Vec3{0.f, 0.9f, 0.f};
    engine::GameObject* pile = Child(go, "Pile");
    pile->transform().setLocalPosition({0.f, 1.5f, -0.4f});
    engine::GameObject* model = Child(go, "Model");
    model->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::FromText(kStateAnimator, "worker_test.json"));
    WorkerBase* worker = go->AddComponent<WorkerBase>();
    worker->m_pickFirstTra = &pile->transform();
    go->SetActive(false);
    return worker;
  }

  // An unlocked feed machine at `at` holding nothing and making nothing on its own; workers stand
  // 1.5 east of it.
  AreaPick* AddMachine(const std::string& name, const engine::Vec3& at, int unlockID) {
    engine::GameObject* object = Child(&areaManager->gameObject(), name);
    object->transform().setPosition(at);
    AreaPick* pick = object->AddComponent<AreaPick>();
    pick->m_isInitUnlock = true;
    pick->m_unlockID = unlockID;
    pick->m_lockObj = Child(object, "Lock");
    pick->m_unlockObj = Child(object, "Unlock");
    pick->m_maxCapacity = 10;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* node = Child(object, "Place" + std::to_string(i));
      node->transform().setLocalPosition({0.f, 0.5f, 0.5f * static_cast<float>(i)});
      pick->m_feedTraList.emplace_back(&node->transform());
    }
    pick->m_craeteShowTra = &Child(object, "Outlet")->transform();
    pick->m_workerNavTra = &Child(object, "WorkerNav")->transform();
    pick->m_workerNavTra->setLocalPosition({1.5f, 0.f, 0.f});
    return pick;
  }

  // An unlocked rack of the group at `at` whose store takes `capacity` feeds; workers stand 1.5
  // west of it.
  AreaRack* AddRack(const std::string& name, const engine::Vec3& at, int capacity, int unlockID) {
    engine::GameObject* object = Child(&group->gameObject(), name);
    object->transform().setPosition(at);
    AreaRack* rack = object->AddComponent<AreaRack>();
    rack->m_isInitUnlock = true;
    rack->m_unlockID = unlockID;
    rack->m_lockObj = Child(object, "Lock");
    rack->m_unlockObj = Child(object, "Unlock");
    rack->m_maxFeedCapacity = capacity;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* node = Child(object, "Slot" + std::to_string(i));
      node->transform().setLocalPosition({0.f, 0.5f, 0.5f * static_cast<float>(i)});
      rack->m_feedTraList.emplace_back(&node->transform());
    }
    rack->m_eatTra = &Child(object, "Eat")->transform();
    rack->m_workerNavTra = &Child(object, "WorkerNav")->transform();
    rack->m_workerNavTra->setLocalPosition({-1.5f, 0.f, 0.f});
    return rack;
  }

  // Starts the farm through the root manager; managers not yet in its registry start the same way.
  void Open() {
    if (!engine::GameObject::Find(SetupGame::m_gameObjName)) engine::GameObject::Create(SetupGame::m_gameObjName);
    game = root->AddComponent<GameMgr>();
    if (!game->areaMgr()) areaManager->Init();
    if (!game->workerMgr()) workerMgr->Init();
  }

  // Puts `count` feeds on the machine's store the way its production does, and lets them land.
  void Fill(AreaPick* machine, int count) {
    for (int i = 0; i < count; ++i) machine->CreateFeed();
    world().RunFor(0.6);
  }

  // Runs frames until `done` holds (checked after every frame); false when `seconds` ran out.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  WorkerBase* Worker(std::size_t i = 0) const {
    return i < workerMgr->m_workerList.size() ? workerMgr->m_workerList[i].get() : nullptr;
  }
  static engine::Vec3 Pos(const WorkerBase* worker) { return worker->transform().position(); }
  static float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return engine::math::Distance({a.x, 0.f, a.z}, {b.x, 0.f, b.z});
  }
  static int AnimState(const WorkerBase* worker) { return worker->m_anim->GetInteger("State"); }

  engine::GameObject* root = nullptr;
  AreaItem* areaItem = nullptr;
  AreaCtrl* group = nullptr;
  AreaMgr* areaManager = nullptr;
  WorkerMgr* workerMgr = nullptr;
  engine::Transform* bornTra = nullptr;
  GameMgr* game = nullptr;
};

// The worker-number level starts at a value of 0: nobody is hired until it is raised.
class NoWorkersAtStart : public WorkerFixture {
 protected:
  NoWorkersAtStart() : WorkerFixture(0) {}
};

}  // namespace workertest
