#pragma once
// The hired workers: spawns them from a pool as the Worker_Number level rises, passes speed and
// capacity upgrades on to every worker, calls wandering workers back when a machine makes feed, and
// answers their requests for a machine, a rack or a wander point.
#include <string>
#include <vector>

#include "core/IMgr.h"
#include "data/tuning/ELevelType.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

class AreaMgr;
class AreaPick;
class AreaRack;
class WorkerBase;

class WorkerMgr : public engine::Component, public IMgr {
 public:
  static constexpr int kInitPoolNumber = 5;
  static constexpr const char* kUpgradeMessage = "<color=red>工人升级，类型为{0}，等级为{1}</color>";
  // A worker with nothing to do wanders between the wander nodes, so the manager cannot hire
  // without them; {0} is the manager's object.
  static constexpr const char* kEmptyWanderListMessage =
      "[Kolvi] WorkerMgr on \"{0}\": m_randomTraList is empty: no worker is hired until it names a wander node";

  engine::Ref<WorkerBase> m_workerBase;  // editor-set: the worker template
  engine::Ref<engine::Transform> m_bornTra;  // editor-set: spawn node
  std::vector<engine::Ref<engine::Transform>> m_randomTraList;  // editor-set: wander nodes, not empty
  std::vector<engine::Ref<WorkerBase>> m_workerList;  // every worker spawned, in spawn order

  std::string TypeName() const override { return "WorkerMgr"; }

  // InitEvent, InitPool, InitLevel; refused (kEmptyWanderListMessage, nothing hired, no event
  // heard) while m_randomTraList holds no node.
  void Init() override;
  // Upgrade for EventName::Upgrade, CallWorkerPick for EventName::CallWorkerPick.
  void InitEvent();
  void InitPool();
  // As many workers as the Worker_Number level's value, each sent to MovePick.
  void InitLevel();
  // A worker from the pool at the spawn node, wired and levelled, appended to m_workerList.
  WorkerBase* GetWorker();
  void Upgrade(ELevelType levelType);
  // Every wandering worker goes to MovePick.
  void CallWorkerPick();
  AreaPick* GetNextAreaPick() const;
  AreaRack* GetNextAreaRack() const;
  // The scene's area manager (the root manager's), where machines, racks and goods come from.
  static AreaMgr* SceneAreaMgr();
  // A uniformly chosen wander node's position; the spawn node's (or the origin) without any.
  engine::Vec3 GetRandomAroundPos() const;

  // A farm file whose manager names no wander node is refused as a whole.
  void Validate(engine::ContentCheck& check) override;
  void OnDestroy() override;

  void reflect(engine::FieldVisitor& v) override;
};
