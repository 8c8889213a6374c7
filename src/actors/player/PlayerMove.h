#pragma once
// The farmer's walking: he turns gradually towards the stick direction and walks along his own
// facing at the upgrade table's speed, through his character controller. While he carries, the
// pile in front of him stops at walls as his body does (it slides along them).
#include "actors/player/EPlayerAnimState.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine
class InputTouch;

class PlayerMove : public engine::Component {
 public:
  bool m_isMirror = false;     // editor-set: reverses the stick
  float m_rotateSpeed = 10.f;  // turning rate factor
  float m_moveSpeed = 10.f;    // world units per second; the upgrade table's value
  float m_pileReach = 0.f;     // editor-set: how far in front of his centre the pile reaches; 0: not kept off walls
  engine::Ref<engine::CharacterController> m_charaCtrl;
  engine::Ref<engine::Animator> m_anim;  // may be absent
  engine::Ref<InputTouch> m_inputTouch;

 private:
  bool m_isMove = false;  // IsMove
  engine::Vec3 m_pileWall{0.f};  // the wall the pile slid along last frame (zero: none)

 public:
  EPlayerAnimState m_animState = EPlayerAnimState::None;
  bool m_isCanMove = true;
  bool m_isPick = false;           // carrying something
  engine::Vec2 m_inputDir{0.f};    // normalised stick direction
  engine::Vec3 m_rigVel{0.f};      // velocity handed to the controller

  std::string TypeName() const override { return "PlayerMove"; }

  // Walking this frame.
  bool IsMove() const { return m_isMove; }

  // The character controller, the animator among the children, the InputTouch instance.
  void InitComponent();
  // m_moveSpeed from the Player_MoveSpeed level.
  void RefreshLevel();
  void ChangePickState(bool isPick) { m_isPick = isPick; }
  void OnKey();
  void Rotate();
  void Move();
  void ChangeAnim(EPlayerAnimState state);
  // Takes out of `velocity` what would carry the pile into a wall in front of him.
  void KeepPileOffWalls(engine::Vec3& velocity);

  void reflect(engine::FieldVisitor& v) override;
};
