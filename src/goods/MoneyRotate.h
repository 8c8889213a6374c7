#pragma once
// The floor behaviour of a thrown coin: on its first contact with the "Floor" it settles at height
// 0.2 and spins about the vertical axis for ever; when the farmer's "MoneyCollector" volume touches
// it (in the air or on the floor) it flies to the farmer once and is credited. Whoever throws a coin
// clears both flags and sets the callback and the spin speed.
#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

class MoneyRotate : public engine::Component {
 public:
  static constexpr float kFloorHeight = 0.2f;
  static constexpr const char* kTouchPlayerMessage = "钱碰到玩家";

  bool hasCollidedWithGround = false;
  bool hasBeenCollected = false;
  std::function<void()> collidedWithGroundAction;  // run on the first floor contact

  std::string TypeName() const override { return "MoneyRotate"; }

  // Half turns per second of the floor spin.
  float RotateSpeed() const { return m_rotateSpeed; }
  void RotateSpeed(float value) { m_rotateSpeed = value; }

  // Lists the colliders once when the coin is made, so a pooled coin's first landing allocates nothing.
  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Lands on the floor below `at` as on a first floor contact; nothing when it has landed already.
  // For a coin that came to rest where no floor is (on top of a truck), out of the farmer's reach.
  void SettleOnFloor(const engine::Vec3& at);
  void OnTriggerEnter(engine::Collider& other) override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  // Stops the physics of the coin: non-trigger colliders off, the body kinematic.
  void StopPhysics();
  std::vector<engine::Collider*> m_colliders;  // kept from landing to landing (pooled coins land often)

  float m_rotateSpeed = 1.f;
};
