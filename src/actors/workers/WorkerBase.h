#pragma once
// A hired farm hand: walks to a feed machine that has feed, loads sacks up to its capacity, walks to
// a rack that wants feed, unloads, and starts again; with nothing to do it wanders between fixed
// points until a machine makes new feed. Walking uses the navigation agent; the worker turns
// towards its target alongside. Each frame: walking, loading, unloading.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/tuning/ELevelType.h"
#include "data/tuning/LevelValue.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "runtime/pool/IPoolObj.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine
class AreaPick;
class BodySpacing;
class AreaRack;
class Feed;

class WorkerBase : public engine::Component, public IPoolObj {
 public:
  enum class EWorkerState { None = 0, Idle = 1, Pick = 2, Put = 3, MovePick = 4, MovePut = 5, MoveAround = 6 };
  // The animator's integer "State" is 0 idle, 2 walking, plus 1 while carrying.
  enum class EWorkerAnimState { None = 0, Idle = 1, Move = 2 };

  engine::Ref<engine::Transform> m_pickFirstTra;  // editor-set: anchor of the sack pile
  float m_pickOffsetHeight = 1.f;  // spacing of sacks in the pile
  float m_stopDistance = 1.f;      // arrival distance
  float m_rotateSpeed = 1.f;       // turning factor
  float m_pickInterval = 0.3f;
  float m_putInterval = 0.3f;
  std::int32_t m_maxCapacity = 10;  // sacks per trip; the Worker_Capacity level's value
  engine::Ref<engine::Animator> m_anim;      // among the children, may be absent
  engine::Ref<engine::NavMeshAgent> m_nav;   // its speed is the Worker_MoveSpeed level's value
  engine::Ref<BodySpacing> m_body;           // keeps it apart from the farmer and the others; may be absent
  // Set by WorkerMgr.
  std::function<AreaPick*()> FindNextPickFunc;
  std::function<AreaRack*()> FindNextRackFunc;
  std::function<engine::Vec3()> GetAroundPosFunc;
  EWorkerState m_nowWorkerState = EWorkerState::None;
  std::function<void()> m_nowStateExitCallBack;  // run on arrival; cleared on every state change
  engine::Ref<AreaPick> m_targetAreaPick;
  engine::Ref<AreaRack> m_targetAreaRack;
  engine::Vec3 m_targetMovePos{0.f};  // at the worker's own height
  bool m_isPick = false;
  bool m_isPut = false;
  bool m_isMove = false;
  bool m_isRotate = false;
  bool m_isMoveAround = true;  // wandering: the manager may call it back to work
  std::int32_t m_nowPickCount = 0;
  std::vector<engine::Ref<Feed>> m_feedList;  // bottom first
  float m_pickTimeCount = 0.f;
  float m_putTimeCount = 0.f;
  // Turning scratch values.
  engine::Vec3 m_lookTargetPos{0.f};
  engine::Quat m_selfRotation{1.f, 0.f, 0.f, 0.f};
  engine::Vec3 m_lookDirection{0.f};
  engine::Vec3 m_selfDirection{0.f};
  engine::Vec3 m_crossAxis{0.f};
  float m_angleFloat = 0.f;

  std::string TypeName() const override { return "WorkerBase"; }

  // IPoolObj: InitComponent.
  void Init() override;
  // The animator among the children and the agent, switched off.
  void InitComponent();
  void SetReset() override;

  // Worker_MoveSpeed (float): the agent's speed; Worker_Capacity (int): m_maxCapacity; others ignored.
  void SetLevelData(ELevelType type, const LevelValue& value);
  // Sends a worker the manager hired or called back (it checks m_isMoveAround) into `state`.
  void SetInitState(EWorkerState state);
  // Nothing when already in `state`; otherwise the arrival action is cleared, the state taken,
  // `enterCallBack` run (when given) and the state's entry action done.
  void ChangeState(EWorkerState state, std::function<void()> enterCallBack = {});
  void SetMovePick();
  void SetMovePut();
  // Agent on or off; with isMove it walks to `targetPos` at its own height.
  void SetMove(bool isMove, const engine::Vec3& targetPos);
  void ChangeAnimState(EWorkerAnimState state);

  // Each frame while walking: arrival within m_stopDistance stops the agent and runs the arrival
  // action once; then the turn.
  void UpdateMove();
  void UpdateRotate();
  void UpdatePick();
  void UpdatePut();
  // The carried sacks follow the anchor, the whole pile in one pass after the frame's turn and
  // hand-overs.
  void StepPile();
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  bool IsFull() const;
  // Walks to a wander point and stays MoveAround, each arrival setting off for another point.
  void SetMoveAround();
  void WanderOn();
};
