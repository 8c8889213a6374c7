/*
 * Drives the worker as a state machine that alternates walks with timed loops moving one sack per
 * interval. ChangeState runs a state's entry action; for the two errands that action picks a
 * target, starts the agent and stores the follow-up in m_nowStateExitCallBack, which UpdateMove
 * runs on arrival. The follow-up raises m_isPick or m_isPut, and UpdatePick or UpdatePut lowers
 * its flag again and chooses the next walk. When no target fits, the worker wanders until
 * SetInitState sends it back to work. Init comes first, because the other methods use the
 * components it looks up.
 */
#include "actors/workers/WorkerBase.h"

#include <cmath>
#include <variant>

#include "actors/figure/BodySpacing.h"
#include "actors/workers/WorkerMgr.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "goods/Feed.h"
#include "goods/StackFollow.h"
#include "platform/anim/Animator.h"
#include "platform/loop/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/object/GameObject.h"

namespace {

AreaItem* SceneGoods() {
  AreaMgr* areas = WorkerMgr::SceneAreaMgr();
  return areas ? areas->areaItem() : nullptr;
}

// Below this a cross product has no direction worth turning about.
constexpr float kTinyAxis = 1e-6f;

}  // namespace

void WorkerBase::Init() { InitComponent(); }

void WorkerBase::InitComponent() {
  m_anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  m_nav = gameObject().GetComponent<engine::NavMeshAgent>();
  m_body = gameObject().GetComponent<BodySpacing>();
  // The agent stays off until SetMove switches it on for a walk.
  if (engine::NavMeshAgent* nav = m_nav.get()) nav->setEnabled(false);
}

void WorkerBase::SetReset() { InvokeResetCallBack(); }

void WorkerBase::SetLevelData(ELevelType type, const LevelValue& value) {
  const auto asFloat = [&value]() -> float {
    if (const float* f = std::get_if<float>(&value)) return *f;
    if (const int* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    return 0.f;
  };
  // An absent value keeps the current speed and capacity. Without this return asFloat would give
  // 0: a worker with no speed, or one that counts as full while carrying nothing.
  if (std::holds_alternative<std::monostate>(value)) return;
  switch (type) {
    case ELevelType::Worker_MoveSpeed:
      if (engine::NavMeshAgent* nav = m_nav.get()) nav->speed = asFloat();
      break;
    case ELevelType::Worker_Capacity:
      // A capacity that arrives as a float loses its fraction: 4.9 becomes 4.
      if (const int* i = std::get_if<int>(&value))
        m_maxCapacity = *i;
      else
        m_maxCapacity = static_cast<std::int32_t>(asFloat());
      break;
    default:
      break;
  }
}

void WorkerBase::SetInitState(EWorkerState state) {
  // The flag starts out true, so a new worker passes too; one already on an errand is left alone.
  if (m_isMoveAround) ChangeState(state);
}

void WorkerBase::ChangeState(EWorkerState state, std::function<void()> enterCallBack) {
  if (state == m_nowWorkerState) return;
  // Cleared before the entry action, because that action stores the arrival step of the new state;
  // clearing later would leave the worker standing at its target.
  m_nowStateExitCallBack = nullptr;
  m_nowWorkerState = state;
  if (enterCallBack) enterCallBack();
  if (m_nowWorkerState != EWorkerState::MoveAround) m_isMoveAround = false;
  // An entry action may change the state again before it returns, as when SetMovePick finds no
  // machine and ends in MoveAround. Nothing may follow the switch that assumes `state` still
  // holds.
  switch (state) {
    case EWorkerState::Idle:
      ChangeAnimState(EWorkerAnimState::Idle);
      break;
    case EWorkerState::Pick:
      ChangeAnimState(EWorkerAnimState::Idle);
      m_isPick = true;
      break;
    case EWorkerState::Put:
      ChangeAnimState(EWorkerAnimState::Idle);
      m_isPut = true;
      break;
    case EWorkerState::MovePick:
      ChangeAnimState(EWorkerAnimState::Move);
      SetMovePick();
      break;
    case EWorkerState::MovePut:
      ChangeAnimState(EWorkerAnimState::Move);
      SetMovePut();
      break;
    case EWorkerState::MoveAround:
      ChangeAnimState(EWorkerAnimState::Move);
      m_isMoveAround = true;
      break;
    case EWorkerState::None:
      break;
  }
}

bool WorkerBase::IsFull() const { return m_nowPickCount >= m_maxCapacity; }

void WorkerBase::WanderOn() {
  const engine::Vec3 next = GetAroundPosFunc ? GetAroundPosFunc() : transform().position();
  const engine::Vec3 here = transform().position();
  if (engine::math::Distance(here, engine::Vec3(next.x, here.y, next.z)) <= m_stopDistance) {
    // Drawn the point it stands on: no path to find; it arrives again next frame and draws anew.
    m_targetMovePos = m_lookTargetPos = engine::Vec3(next.x, here.y, next.z);
    // SetMove(false) lowered this on arrival; unless it is raised here, UpdateMove would not run
    // and the wandering would end.
    m_isMove = true;
    return;
  }
  SetMove(true, next);
}

void WorkerBase::SetMoveAround() {
  WanderOn();
  ChangeState(EWorkerState::MoveAround);
  // Stays MoveAround: every arrival sets off for another wander point.
  m_nowStateExitCallBack = [this] { WanderOn(); };
}

void WorkerBase::SetMovePick() {
  m_targetAreaPick = FindNextPickFunc ? FindNextPickFunc() : nullptr;
  AreaPick* pick = m_targetAreaPick.get();
  if (!pick) {
    SetMoveAround();
    return;
  }
  if (IsFull()) {
    ChangeState(EWorkerState::MovePut);
    return;
  }
  SetMove(true, pick->WorkerNavPoint());
  // Does nothing when ChangeState called this method; on a direct call it enters the state and
  // runs this method once more. The arrival action is set afterwards because a state change clears
  // it.
  ChangeState(EWorkerState::MovePick);
  m_nowStateExitCallBack = [this] { ChangeState(EWorkerState::Pick); };
}

void WorkerBase::SetMovePut() {
  m_targetAreaRack = FindNextRackFunc ? FindNextRackFunc() : nullptr;
  if (AreaRack* rack = m_targetAreaRack.get()) {
    SetMove(true, rack->WorkerNavPoint());
    ChangeState(EWorkerState::MovePut);
    m_nowStateExitCallBack = [this] { ChangeState(EWorkerState::Put); };
    return;
  }
  // Only a worker with room goes back for more. A full one would be returned here by SetMovePick
  // as long as a machine is available, and the two would call each other without end, so it
  // wanders instead.
  if (!IsFull()) {
    ChangeState(EWorkerState::MovePick);
    return;
  }
  SetMoveAround();
}

void WorkerBase::SetMove(bool isMove, const engine::Vec3& targetPos) {
  const float height = transform().position().y;
  // The target takes the worker's height, so arrival is judged on the ground plane and a raised or
  // sunken nav point can still be reached.
  m_targetMovePos = engine::Vec3(targetPos.x, height, targetPos.z);
  m_lookTargetPos = m_targetMovePos;
  if (engine::NavMeshAgent* nav = m_nav.get()) {
    nav->setEnabled(isMove);
    if (isMove) nav->SetDestination(m_targetMovePos);
  }
  m_isMove = isMove;
  m_isRotate = isMove;
}

void WorkerBase::ChangeAnimState(EWorkerAnimState state) {
  engine::Animator* anim = m_anim.get();
  if (!anim || state == EWorkerAnimState::None) return;
  const int walking = state == EWorkerAnimState::Move ? 2 : 0;
  // The count is read only at this call, so sacks loaded while standing show at the next state
  // change: a worker leaving with 4 sacks gets 2 + 1 = 3.
  anim->SetInteger("State", walking + (m_nowPickCount > 0 ? 1 : 0));
}

void WorkerBase::UpdateMove() {
  // Someone standing on the target keeps the worker a body's width off it: that is there too.
  const BodySpacing* body = m_body.get();
  // With a stop distance of 1 and a body radius of 0.5, a crowded worker arrives at 1 + 2 * 0.5 =
  // 2.
  const float reach = m_stopDistance + (body && body->crowded() ? 2.f * body->m_radius : 0.f);
  if (engine::math::Distance(transform().position(), m_targetMovePos) <= reach) {
    // Stops before the arrival action runs, since that action may start the next walk, which a
    // later stop would cancel.
    SetMove(false, engine::Vec3(0.f));
    // A copy: the action changes state, which clears (and may replace) the one running.
    if (std::function<void()> arrive = m_nowStateExitCallBack) arrive();
  }
  UpdateRotate();
}

void WorkerBase::UpdateRotate() {
  if (!m_isRotate) return;
  engine::Transform& self = transform();
  m_selfRotation = self.rotation();
  m_lookDirection = m_lookTargetPos - self.position();
  m_selfDirection = m_selfRotation * engine::math::Forward;
  m_crossAxis = glm::cross(m_selfDirection, m_lookDirection);
  // Facing the target already, or straight away from it: no axis to turn about (the agent's own
  // steering turns it round).
  if (glm::length(m_crossAxis) < kTinyAxis) return;
  m_crossAxis = glm::normalize(m_crossAxis);
  m_angleFloat = engine::math::Angle(m_selfDirection, m_lookDirection);
  // The rotation that would face the target fully; only the share `t` of it is applied this frame.
  const engine::Quat target = engine::math::AngleAxis(m_angleFloat, m_crossAxis) * m_selfRotation;
  // At 0.02 s per frame and a factor of 5, t is 0.1: a tenth of the remaining turn, so the turn
  // slows as it closes. The clamp keeps a long frame from overshooting.
  const float t = engine::math::Clamp01(engine::Time::deltaTime() * m_rotateSpeed);
  // Normalised interpolation along the shorter way.
  const engine::Quat to = glm::dot(m_selfRotation, target) < 0.f ? -target : target;
  self.setRotation(glm::normalize(m_selfRotation * (1.f - t) + to * t));
}

void WorkerBase::UpdatePick() {
  m_pickTimeCount += engine::Time::deltaTime();
  if (m_pickTimeCount < m_pickInterval) return;
  m_pickTimeCount = 0.f;
  // Checked before every take: a store that another carrier emptied gives nothing.
  AreaPick* pick = m_targetAreaPick.get();
  if (!pick || pick->CheckIsEmpty()) {
    // Lowered by hand, because ChangeState only raises the loading and unloading flags. The worker
    // leaves with whatever it has loaded so far.
    m_isPick = false;
    ChangeState(EWorkerState::MovePut);
    return;
  }
  engine::Vec3 pos(0.f);
  bool isEmpty = false;
  pick->SetWorkerPick(pos, isEmpty);
  // Counts the sack even if no Feed can be fetched below, so m_nowPickCount may exceed the size of
  // m_feedList. Capacity and unloading go by the count.
  m_nowPickCount += 1;
  const std::int32_t index = m_nowPickCount - 1;
  if (IsFull()) {
    m_isPick = false;
    // Sets off at once; the sack below still flies onto the pile.
    ChangeState(EWorkerState::MovePut);
  }
  AreaItem* goods = SceneGoods();
  Feed* feed = goods ? goods->GetFeed() : nullptr;
  if (!feed) return;
  feed->transform().setPosition(pos);
  // The first sack has index 0 and lies on the anchor; with a spacing of 1 the third lies 2 above
  // it.
  const float height = m_pickOffsetHeight * static_cast<float>(index);
  engine::Transform* anchor = m_pickFirstTra.get();
  if (!anchor) anchor = &transform();
  feed->SetUpdatePos(anchor, height, {m_maxCapacity, index});
  // A sack handed back mid-flight has its flight killed, so the landing never sees it again.
  feed->SetMove(anchor->position() + engine::Vec3(0.f, height, 0.f), [feed] { feed->BeginFollow(); });
  m_feedList.emplace_back(feed);
}

void WorkerBase::UpdatePut() {
  m_putTimeCount += engine::Time::deltaTime();
  if (m_putTimeCount < m_putInterval) return;
  m_putTimeCount = 0.f;
  AreaRack* rack = m_targetAreaRack.get();
  if (!rack || rack->CheckIsFeedFull()) {
    m_targetAreaRack = FindNextRackFunc ? FindNextRackFunc() : nullptr;
    m_isPut = false;
    // The remaining sacks stay on the pile; SetMovePut looks for another rack, or for a machine if
    // there is still room.
    ChangeState(EWorkerState::MovePut);
    return;
  }
  if (m_nowPickCount > 0) {
    // The top sack goes from where it sits on the pile.
    Feed* sack = m_feedList.empty() ? nullptr : m_feedList.back().get();
    const engine::Transform& from = sack ? sack->transform() : (m_pickFirstTra ? *m_pickFirstTra : transform());
    // The position is read before SetReset below gives the sack up; `from` refers to the sack's
    // own transform.
    rack->SetPutFeed(from.position());
    if (!m_feedList.empty()) m_feedList.pop_back();
    if (sack) sack->SetReset();
    m_nowPickCount -= 1;
    if (m_nowPickCount > 0) return;
  }
  // Reached when the last sack is handed over, and also when the worker arrived with none.
  m_isPut = false;
  ChangeState(EWorkerState::MovePick);
}

void WorkerBase::StepPile() {
  if (m_feedList.empty()) return;
  // The same fallback as in UpdatePick, so the pile follows the transform the sacks were flown to.
  const engine::Transform* anchor = m_pickFirstTra ? m_pickFirstTra.get() : &transform();
  StackFollow::PileStep step(*anchor);
  for (const engine::Ref<Feed>& sack : m_feedList)
    if (Feed* feed = sack.get()) feed->StepFollow(step);
}

void WorkerBase::Update() {
  // The flags are tested one after another, so an arrival that raises m_isPick or m_isPut starts
  // that interval in the same frame.
  if (m_isMove) UpdateMove();
  if (m_isPick) UpdatePick();
  if (m_isPut) UpdatePut();
  StepPile();
}

// Covers tuning values and the pile anchor; targets, flags and counters are left out as running
// state.
void WorkerBase::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_pickFirstTra", m_pickFirstTra);
  engine::Field(v, "m_pickOffsetHeight", m_pickOffsetHeight);
  engine::Field(v, "m_stopDistance", m_stopDistance);
  engine::Field(v, "m_rotateSpeed", m_rotateSpeed);
  engine::Field(v, "m_pickInterval", m_pickInterval);
  engine::Field(v, "m_putInterval", m_putInterval);
  engine::Field(v, "m_maxCapacity", m_maxCapacity);
}
