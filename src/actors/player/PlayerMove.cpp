#include "actors/player/PlayerMove.h"

#include <cmath>
#include <variant>

#include "actors/player/InputTouch.h"
#include "core/GameLayers.h"
#include "core/GameMgr.h"
#include "data/tuning/DataMgr.h"
#include "platform/anim/Animator.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {

constexpr const char* kAnimStateParam = "State";
// The carried pile's height above his feet where it is looked for walls, and (a little less than)
// its half width.
constexpr float kPileHeight = 1.f;
constexpr float kPileHalfWidth = 0.22f;
// Walking at a wall within about 40 degrees of straight on, the pile stops at it.
constexpr float kHeadOn = 0.766f;

// Normalised linear interpolation along the shorter arc.
engine::Quat Nlerp(const engine::Quat& from, const engine::Quat& to, float t) {
  // q and -q are the same rotation; a negative dot product means the target's sign must flip, or
  // the blend goes the long way round.
  const float sign = glm::dot(from, to) < 0.f ? -1.f : 1.f;
  const engine::Quat mixed = from * (1.f - t) + to * (sign * t);
  return glm::normalize(mixed);
}

// The turn about the vertical axis that brings +Z onto the ground direction (x, z). Built from its
// half angle with square roots only, not atan2, sin and cos, whose last bits differ between maths
// libraries: the farmer walks along his forward, so the same seed walks the same way everywhere.
engine::Quat FacingRotation(float x, float z) {
  const float length = std::sqrt(x * x + z * z);
  if (length <= 0.f) return engine::Quat(1.f, 0.f, 0.f, 0.f);
  x /= length;
  z /= length;
  // (1 + cos, sin) normalised is (cos, sin) of half the turn.
  const float w = 1.f + z;
  const float half = std::sqrt(w * w + x * x);
  if (half <= 1e-6f) return engine::Quat(0.f, 0.f, 1.f, 0.f);  // straight back: half a turn
  return engine::Quat(w / half, 0.f, x / half, 0.f);
}

}  // namespace

void PlayerMove::InitComponent() {
  m_charaCtrl = gameObject().GetComponent<engine::CharacterController>();
  m_anim = gameObject().GetComponentInChildren<engine::Animator>();
  m_inputTouch = InputTouch::Instance();
}

void PlayerMove::RefreshLevel() {
  GameMgr* root = GameMgr::Instance();
  DataMgr* data = root ? root->dataMgr() : nullptr;
  if (!data) return;
  LevelValue value;
  data->GetLevel(ELevelType::Player_MoveSpeed, value);
  // A level without a row keeps the speed the farmer has.
  if (const float* speed = std::get_if<float>(&value)) m_moveSpeed = *speed;
}

void PlayerMove::OnKey() {
  // While blocked, velocity and animation keep their last values, and Move skips the controller
  // too.
  if (!m_isCanMove) return;
  const InputTouch* touch = m_inputTouch.get();
  const engine::Vec2 direction = touch ? touch->Direction() : engine::Vec2(0.f);
  const float length = glm::length(direction);
  // The length test keeps a centred stick from dividing by zero.
  m_inputDir = length > 0.f ? direction / length : engine::Vec2(0.f);

  if (!touch || !touch->Moved()) {
    m_rigVel = engine::Vec3(0.f);
    m_isMove = false;
    ChangeAnim(m_isPick ? EPlayerAnimState::PickIdle : EPlayerAnimState::Idle);
    return;
  }
  Rotate();
  // Read after Rotate, so he walks a curve while still turning towards the stick.
  m_rigVel = transform().forward() * m_moveSpeed;
  m_isMove = true;
  ChangeAnim(m_isPick ? EPlayerAnimState::PickMove : EPlayerAnimState::Move);
}

void PlayerMove::Rotate() {
  engine::Vec2 dir = m_inputDir;
  if (m_isMirror) dir = -dir;
  // Screen up faces world +Z, screen right world +X.
  const engine::Quat target = FacingRotation(dir.x, dir.y);
  const float t = engine::math::Clamp01(m_rotateSpeed * engine::Time::deltaTime());
  transform().setRotation(Nlerp(transform().rotation(), target, t));
}

void PlayerMove::Move() {
  if (!m_isCanMove) return;
  engine::CharacterController* controller = m_charaCtrl.get();
  if (!controller) return;
  engine::Vec3 velocity = m_rigVel;
  if (m_isPick && m_pileReach > 0.f) KeepPileOffWalls(velocity);
  // Also when standing: the controller's gravity keeps him on the ground.
  controller->SimpleMove(velocity);
}

void PlayerMove::KeepPileOffWalls(engine::Vec3& velocity) {
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  const engine::CharacterController* controller = m_charaCtrl.get();
  const engine::Vec3 lastWall = m_pileWall;
  m_pileWall = engine::Vec3(0.f);
  if (!(speed > 0.f) || !controller) return;
  const engine::Transform& self = transform();
  engine::Vec3 forward = self.forward();
  forward.y = 0.f;
  const float length = glm::length(forward);
  if (!(length > 1e-4f)) return;
  forward /= length;
  const engine::Vec3 right{forward.z, 0.f, -forward.x};
  // From just outside his body (a ray from inside a shape meets it at once) to the pile's front
  // and the step he is about to take.
  const float body = controller->radius.get() + 0.02f;
  const float look = m_pileReach - body + speed * engine::Time::deltaTime();
  if (!(look > 0.f)) return;
  const engine::Vec3 from = self.position() + engine::math::Up * kPileHeight + forward * body;
  // Walls are on the default layer; coins, plates and zones are not walls.
  const auto wallAhead = [&](const engine::Vec3& origin, engine::Vec3& normal) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, forward, hit, look, 1 << GameLayers::kDefault, false)) return false;
    if (!hit.collider || hit.collider->transform().IsChildOf(self)) return false;
    normal = engine::Vec3(hit.normal.x, 0.f, hit.normal.z);
    const float n = glm::length(normal);
    if (!(n > 1e-4f)) return false;
    normal /= n;
    return true;
  };
  // Out in the open one look down the middle will do: a wall that both sides would meet, the
  // middle meets too.
  engine::Vec3 middle;
  if (lastWall == engine::Vec3(0.f) && !wallAhead(from, middle)) return;
  // Its two sides.
  engine::Vec3 faces[2];
  int met = 0;
  for (const float side : {-kPileHalfWidth, kPileHalfWidth})
    if (wallAhead(from + right * side, faces[met])) ++met;
  // A wall both sides meet stops it, and it still does when one side has passed its end, till
  // the other has too. One side alone at a new face is at a corner, as are two faces: there his
  // body slides him round as it would without the pile (the pile taking the way round out too
  // would stop him dead at every corner a path turns round).
  engine::Vec3 wall{0.f};
  if (met == 2 && glm::dot(faces[0], faces[1]) >= 0.9f) wall = faces[0];
  for (int i = 0; i < met && wall == engine::Vec3(0.f); ++i)
    if (glm::dot(faces[i], lastWall) >= 0.9f) wall = faces[i];
  // A wall he walks at only slantwise is left to his body as well: sliding along it, the pile
  // hardly nears it.
  if (-glm::dot(forward, wall) < kHeadOn) wall = engine::Vec3(0.f);
  m_pileWall = wall;
  if (wall == engine::Vec3(0.f)) return;
  // Slide: keep what runs along the wall.
  const float into = glm::dot(velocity, wall);
  if (into < 0.f) velocity -= wall * into;
}

void PlayerMove::ChangeAnim(EPlayerAnimState state) {
  engine::Animator* anim = m_anim.get();
  // OnKey asks every frame, so only a change reaches the animator.
  if (!anim || state == m_animState) return;
  m_animState = state;
  switch (state) {
    case EPlayerAnimState::Idle: anim->SetInteger(kAnimStateParam, 0); break;
    case EPlayerAnimState::PickIdle: anim->SetInteger(kAnimStateParam, 1); break;
    case EPlayerAnimState::Move: anim->SetInteger(kAnimStateParam, 2); break;
    case EPlayerAnimState::PickMove: anim->SetInteger(kAnimStateParam, 3); break;
    case EPlayerAnimState::None: break;
  }
}

void PlayerMove::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_isMirror", m_isMirror);
  engine::Field(v, "m_rotateSpeed", m_rotateSpeed);
  engine::Field(v, "m_pileReach", m_pileReach);
}
