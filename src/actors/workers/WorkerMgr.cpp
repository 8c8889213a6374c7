/*
 * Hires workers and keeps them supplied with tuning values and targets. Init listens for events,
 * creates the pool and then hires up to the current level, in that order because hiring draws from
 * the pool. Each worker gets callbacks into this manager and asks through them for its next
 * machine, rack or wander point, so the manager does not steer it step by step. Later events
 * either hire the missing workers, pass on a new value, or send wandering workers to look for feed
 * again.
 */
#include "actors/workers/WorkerMgr.h"

#include "actors/workers/WorkerBase.h"
#include "core/GameLayers.h"
#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "farm/areas/AreaMgr.h"
#include "platform/content/ContentCheck.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "runtime/events/EventCenter.h"
#include "runtime/pool/PoolMgr.h"
#include "runtime/util/Format.h"
#include "runtime/util/TransformHelper.h"

namespace {

PoolMgr* ScenePools() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->poolMgr() : nullptr;
}

// The level's value of `type` as an int (Worker_Number is an int value); 0 without tuning.
int LevelNumber(ELevelType type, int* level = nullptr) {
  // Without tuning data the caller's `level` is left untouched, so it needs a starting value.
  GameMgr* game = GameMgr::Instance();
  DataMgr* data = game ? game->dataMgr() : nullptr;
  if (!data) return 0;
  LevelValue value;
  const int at = data->GetLevel(type, value);
  if (level) *level = at;
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return static_cast<int>(*f);
  return 0;
}

LevelValue LevelValueOf(ELevelType type) {
  GameMgr* game = GameMgr::Instance();
  DataMgr* data = game ? game->dataMgr() : nullptr;
  LevelValue value;
  if (data) data->GetLevel(type, value);
  return value;
}

// A list made up of empty references counts as having no node, just like an empty list.
bool AnyNode(const std::vector<engine::Ref<engine::Transform>>& nodes) {
  for (const auto& node : nodes)
    if (node) return true;
  return false;
}

}  // namespace

// Static, so that a worker can reach the goods without holding its manager.
AreaMgr* WorkerMgr::SceneAreaMgr() {
  GameMgr* game = GameMgr::Instance();
  return game ? game->areaMgr() : nullptr;
}

void WorkerMgr::Init() {
  if (!AnyNode(m_randomTraList)) {
    engine::Log::Error(KV::Format(kEmptyWanderListMessage, gameObject().name()));
    return;
  }
  InitEvent();
  InitPool();
  InitLevel();
}

void WorkerMgr::InitEvent() {
  EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(this, &WorkerMgr::Upgrade));
  EventCenter::Register(EventName::CallWorkerPick, EventcHandle<>(this, &WorkerMgr::CallWorkerPick));
}

void WorkerMgr::InitPool() {
  PoolMgr* pools = ScenePools();
  if (!pools || !m_workerBase) return;
  pools->CreatePool(m_workerBase.get(), pools->AllParent(), kInitPoolNumber);
}

void WorkerMgr::InitLevel() {
  const int number = LevelNumber(ELevelType::Worker_Number);
  // SetInitState comes after GetWorker has returned, because entering MovePick calls the worker's
  // callbacks at once.
  for (int i = 0; i < number; ++i)
    if (WorkerBase* worker = GetWorker()) worker->SetInitState(WorkerBase::EWorkerState::MovePick);
}

WorkerBase* WorkerMgr::GetWorker() {
  PoolMgr* pools = ScenePools();
  WorkerBase* worker = pools ? pools->GetPoolObj(m_workerBase.get()) : nullptr;
  if (!worker) return nullptr;
  // Whatever layer the template was left on, a worker never reaches a price plate.
  KV::TransformHelper::SetLayer(&worker->transform(), GameLayers::kWorker);
  if (engine::Transform* born = m_bornTra.get()) {
    worker->transform().setPosition(born->position());
    worker->transform().setRotation(born->rotation());
  }
  // These capture this manager by plain pointer, so it has to live for as long as its workers may
  // call them.
  worker->FindNextPickFunc = [this] { return GetNextAreaPick(); };
  worker->FindNextRackFunc = [this] { return GetNextAreaRack(); };
  worker->GetAroundPosFunc = [this] { return GetRandomAroundPos(); };
  // A late hire takes the current levels here, since Upgrade reaches just the workers already in
  // m_workerList.
  worker->SetLevelData(ELevelType::Worker_Capacity, LevelValueOf(ELevelType::Worker_Capacity));
  worker->SetLevelData(ELevelType::Worker_MoveSpeed, LevelValueOf(ELevelType::Worker_MoveSpeed));
  m_workerList.emplace_back(worker);
  return worker;
}

void WorkerMgr::Upgrade(ELevelType levelType) {
  if (levelType != ELevelType::Worker_Number && levelType != ELevelType::Worker_MoveSpeed &&
      levelType != ELevelType::Worker_Capacity)
    return;
  int level = 0;
  const int number = LevelNumber(levelType, &level);
  engine::Log::Info(KV::Format(kUpgradeMessage, levelType, level));
  if (levelType == ELevelType::Worker_Number) {
    // Hires the difference: with 2 workers and a new number of 5, i runs 2, 3, 4 and three join. A
    // lower number dismisses nobody, and a hire that failed is tried again at the next upgrade
    // because the list stayed short.
    for (int i = static_cast<int>(m_workerList.size()); i < number; ++i)
      if (WorkerBase* worker = GetWorker()) worker->SetInitState(WorkerBase::EWorkerState::MovePick);
    return;
  }
  const LevelValue value = LevelValueOf(levelType);
  for (const auto& worker : m_workerList)
    if (worker) worker->SetLevelData(levelType, value);
}

// Busy workers ignore this through SetInitState. A full worker that was wandering for lack of a
// rack is also sent on, as MovePick passes a full load to MovePut.
void WorkerMgr::CallWorkerPick() {
  for (const auto& worker : m_workerList)
    if (worker) worker->SetInitState(WorkerBase::EWorkerState::MovePick);
}

// Null, for want of an area manager or a machine, makes the worker wander.
AreaPick* WorkerMgr::GetNextAreaPick() const {
  AreaMgr* areas = SceneAreaMgr();
  return areas ? areas->GetRandomPick() : nullptr;
}

AreaRack* WorkerMgr::GetNextAreaRack() const {
  AreaMgr* areas = SceneAreaMgr();
  return areas ? areas->GetRandomRack() : nullptr;
}

engine::Vec3 WorkerMgr::GetRandomAroundPos() const {
  if (!m_randomTraList.empty()) {
    // The draw covers empty entries too; one that hits such an entry falls back to the spawn node
    // instead of drawing again.
    const int index = engine::Random::Range(0, static_cast<int>(m_randomTraList.size()));
    if (engine::Transform* node = m_randomTraList[static_cast<std::size_t>(index)].get()) return node->position();
  }
  if (engine::Transform* born = m_bornTra.get()) return born->position();
  return engine::Vec3(0.f);
}

void WorkerMgr::Validate(engine::ContentCheck& check) {
  // The same test as in Init, so content that passes here is not refused there for its wander
  // nodes.
  if (!AnyNode(m_randomTraList))
    check.Fail("m_randomTraList", "a worker with nothing to do wanders between these nodes: name at least one");
}

void WorkerMgr::OnDestroy() {
  // The event table outlives a manager destroyed before its scene.
  EventCenter::UnRegister(EventName::Upgrade, EventcHandle<ELevelType>(this, &WorkerMgr::Upgrade));
  // The handle is built from the same object and method as in InitEvent, to name the same
  // registration.
  EventCenter::UnRegister(EventName::CallWorkerPick, EventcHandle<>(this, &WorkerMgr::CallWorkerPick));
}

void WorkerMgr::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_workerBase", m_workerBase);
  engine::Field(v, "m_bornTra", m_bornTra);
  engine::Field(v, "m_randomTraList", m_randomTraList);
}
