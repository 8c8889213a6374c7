/*
 * Takes a coin from falling to resting to collected, with two flags as its state. Floor contact
 * and direct calls to SettleOnFloor share one landing. A collector touch in the air also sets the
 * landed flag, so a later floor contact does nothing and no spin starts. Both routes end the
 * physics through StopPhysics.
 */
#include "goods/MoneyRotate.h"

#include "core/NameCenter.h"
#include "goods/EggMoney.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

void MoneyRotate::Awake() { gameObject().GetComponentsInChildren(m_colliders, true); }

void MoneyRotate::OnCollisionEnter(const engine::Collision& collision) {
  if (hasCollidedWithGround) return;
  if (!collision.collider || !collision.gameObject().CompareTag(NameCenter::Floor)) return;
  SettleOnFloor(transform().position());
}

void MoneyRotate::SettleOnFloor(const engine::Vec3& at) {
  if (hasCollidedWithGround) return;
  // Run from a copy, so the callback may replace or clear the member while it executes.
  if (std::function<void()> action = collidedWithGroundAction) action();
  hasCollidedWithGround = true;
  StopPhysics();
  engine::Transform& coin = transform();
  coin.setPosition({at.x, kFloorHeight, at.z});
  coin.setEulerAngles(engine::Vec3(0.f));
  // Zero counts as 1 to keep the division finite; a speed of 2 gives 0.5 seconds per half turn.
  const float speed = m_rotateSpeed == 0.f ? 1.f : m_rotateSpeed;
  engine::Tween::Rotate(coin, {0.f, 180.f, 0.f}, 1.f / speed)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1)
      .SetLink(this);
}

void MoneyRotate::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(NameCenter::MoneyCollector)) return;
  // Caught in the air: it stops falling, and there is nothing to spin on.
  if (!hasCollidedWithGround) {
    hasCollidedWithGround = true;
    StopPhysics();
  }
  engine::Log::Info(kTouchPlayerMessage);
  if (hasBeenCollected) return;
  hasBeenCollected = true;
  if (EggMoney* money = gameObject().GetComponent<EggMoney>()) money->SetMoveToPlayer([money] { money->SetCollect(); });
}

void MoneyRotate::StopPhysics() {
  // The list leaves the member while in use and is moved back below, which keeps its capacity for
  // the next landing.
  std::vector<engine::Collider*> colliders = std::move(m_colliders);
  gameObject().GetComponentsInChildren(colliders, true);
  for (engine::Collider* collider : colliders)
    if (!collider->isTrigger) collider->setEnabled(false);
  m_colliders = std::move(colliders);
  if (engine::Rigidbody* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void MoneyRotate::reflect(engine::FieldVisitor& v) { engine::Field(v, "RotateSpeed", m_rotateSpeed); }
