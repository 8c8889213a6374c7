#include "actors/figure/FigureWalk.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"

namespace {

// The animator's parameters are looked up by name: one string, not one made for every look.
const std::string& StateParam() {
  static const std::string name = "State";
  return name;
}
constexpr float kTwoPi = 6.28318530718f;
// How fast the swing and the carrying pose follow what is asked of them (per second): a start or a
// stop takes a few frames, not one.
constexpr float kEaseRate = 12.f;
// Below this the swing has settled: the limbs go to rest and stay there.
constexpr float kSettledDegrees = 0.5f;
// A move this long in one frame is a placement (a pooled worker taken out, a scene start), not a walk.
constexpr float kPlacementDistance = 1.f;

}  // namespace

void FigureWalk::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_leftLeg", m_leftLeg);
  engine::Field(v, "m_rightLeg", m_rightLeg);
  engine::Field(v, "m_leftArm", m_leftArm);
  engine::Field(v, "m_rightArm", m_rightArm);
  engine::Field(v, "m_anim", m_anim);
  engine::Field(v, "m_strideLength", m_strideLength);
  engine::Field(v, "m_swingAngle", m_swingAngle);
  engine::Field(v, "m_fullSwingSpeed", m_fullSwingSpeed);
  engine::Field(v, "m_armSwingShare", m_armSwingShare);
  engine::Field(v, "m_carryArmAngle", m_carryArmAngle);
}

void FigureWalk::Start() {
  engine::Transform* limbs[4] = {m_leftLeg.get(), m_rightLeg.get(), m_leftArm.get(), m_rightArm.get()};
  for (int i = 0; i < 4; ++i)
    if (limbs[i]) m_rest[i] = limbs[i]->localRotation();
  m_lastPosition = transform().position();
  if (!m_anim) m_anim = gameObject().GetComponentInChildren<engine::Animator>(true);
  // Asked once: a figure whose animator has no "State" never carries (and logs nothing each frame).
  const engine::Animator* anim = m_anim.get();
  const engine::AnimatorController* controller = anim ? anim->controller() : nullptr;
  m_hasStateParameter = controller && controller->FindParameter(StateParam()) >= 0;
}

bool FigureWalk::Carrying() const {
  const engine::Animator* anim = m_anim.get();
  if (!m_hasStateParameter || !anim) return false;
  const int state = anim->GetInteger(StateParam());
  return state == 1 || state == 3;
}

void FigureWalk::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (!(dt > 0.f)) return;  // paused: the figure holds its pose
  const engine::Vec3 at = transform().position();
  const engine::Vec3 moved{at.x - m_lastPosition.x, 0.f, at.z - m_lastPosition.z};
  m_lastPosition = at;
  float walked = glm::length(moved);
  if (!(walked < kPlacementDistance)) walked = 0.f;
  const float carryTarget = Carrying() ? 1.f : 0.f;
  if (m_resting && walked == 0.f && m_carry == carryTarget) return;

  const float speed = walked / dt;
  const float swingTarget = m_swingAngle * engine::math::Clamp01(m_fullSwingSpeed > 0.f ? speed / m_fullSwingSpeed : 1.f);
  const float ease = engine::math::Clamp01(dt * kEaseRate);
  m_amplitude += (swingTarget - m_amplitude) * ease;
  m_carry += (carryTarget - m_carry) * ease;
  if (std::fabs(m_carry - carryTarget) < 0.01f) m_carry = carryTarget;
  if (m_strideLength > 0.f) m_phase = std::fmod(m_phase + walked / m_strideLength * kTwoPi, kTwoPi);
  if (walked == 0.f && m_amplitude < kSettledDegrees) m_amplitude = 0.f;
  Pose(m_amplitude * std::sin(m_phase));
  m_resting = m_amplitude == 0.f && m_carry == carryTarget;
}

void FigureWalk::Pose(float legAngle) {
  // A positive turn about the limb's own x axis swings a hanging limb backwards. The opposite
  // swing is the same turn's conjugate: one sine and cosine for both legs (and both arms).
  const auto turn = [](float degrees) {
    const float half = degrees * (3.14159265f / 360.f);
    return engine::Quat(std::cos(half), std::sin(half), 0.f, 0.f);
  };
  const auto set = [this](engine::Transform* limb, int rest, const engine::Quat& q) {
    if (limb) limb->setLocalRotation(m_rest[rest] * q);
  };
  const engine::Quat leg = turn(legAngle);
  set(m_leftLeg.get(), 0, leg);
  set(m_rightLeg.get(), 1, glm::conjugate(leg));
  // Each arm swings with the opposite leg; carrying lifts both forward.
  const float arm = legAngle * m_armSwingShare * (1.f - m_carry);
  const float hold = -m_carryArmAngle * m_carry;
  if (hold == 0.f) {
    const engine::Quat right = turn(arm);
    set(m_leftArm.get(), 2, glm::conjugate(right));
    set(m_rightArm.get(), 3, right);
  } else {
    set(m_leftArm.get(), 2, turn(hold - arm));
    set(m_rightArm.get(), 3, turn(hold + arm));
  }
}
