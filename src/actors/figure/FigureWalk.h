#pragma once
// A figure's walk: its legs and arms swing about the hips and shoulders while the figure moves over
// the ground, wider the faster it goes, one stride per m_strideLength walked; standing, they settle
// back to rest and are left alone (no transform is touched while the figure is still). While the
// animator's "State" says the figure carries (1 and 3), the arms hold forward under the pile.
//
// It reads where its object went, so it works for any walker (a character controller, a navigation
// agent) and changes nothing the game plays by: the limbs have no colliders.
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace engine {
class Animator;
}  // namespace engine

class FigureWalk : public engine::Component {
 public:
  // Editor-set: the limbs, each an object whose origin is its hip or shoulder, hanging down at rest.
  engine::Ref<engine::Transform> m_leftLeg;
  engine::Ref<engine::Transform> m_rightLeg;
  engine::Ref<engine::Transform> m_leftArm;
  engine::Ref<engine::Transform> m_rightArm;
  // Its "State" tells carrying; unset, the animator on the figure's object or below it; none:
  // never carrying.
  engine::Ref<engine::Animator> m_anim;
  float m_strideLength = 1.6f;     // ground walked in one swing cycle (a step of each leg)
  float m_swingAngle = 32.f;       // the legs' swing either way at m_fullSwingSpeed, degrees
  float m_fullSwingSpeed = 3.f;    // from this speed on the swing is at its widest
  float m_armSwingShare = 0.8f;    // the arms swing this share of the legs' angle, against them
  float m_carryArmAngle = 70.f;    // the arms lifted forward while carrying, degrees

  std::string TypeName() const override { return "FigureWalk"; }
  void reflect(engine::FieldVisitor& v) override;

  void Start() override;
  void LateUpdate() override;

  // The legs' swing now (degrees either way) and whether the limbs are at rest.
  float swing() const { return m_amplitude; }
  bool resting() const { return m_resting; }

 private:
  bool Carrying() const;
  void Pose(float legAngle);

  engine::Quat m_rest[4]{engine::math::Identity, engine::math::Identity, engine::math::Identity,
                         engine::math::Identity};
  engine::Vec3 m_lastPosition{0.f};
  float m_phase = 0.f;      // radians through the stride
  float m_amplitude = 0.f;  // the legs' swing, eased towards what the speed asks for
  float m_carry = 0.f;      // 0 arms hanging, 1 held forward, eased between
  bool m_resting = true;
  bool m_hasStateParameter = false;
};
