#pragma once
// A coin: thrown out of a truck, it lands and spins (MoneyRotate) until the farmer touches it, then
// rises, flies to the point where the farmer was when the rise ended, credits its value and returns
// to its pool.
#include <cstdint>
#include <functional>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "runtime/pool/IPoolObj.h"

class EggMoney : public engine::Component, public IPoolObj {
 public:
  using MoveCallBack = std::function<void()>;

  std::int32_t m_moneyValue = 10;   // coins credited when collected
  float m_jumpQueueHeight = 1.f;    // the jump into a money pile
  float m_moveToQueueTime = 1.f;
  engine::Vec2 m_moveToHighestRandomHeight{1.f, 2.f};   // (min, max) rise height
  engine::Vec2 m_moveToHighestRanodomTime{0.3f, 0.5f};  // (min, max) rise duration
  engine::Vec2 m_moveToPlayerRandomTime{0.3f, 0.5f};    // (min, max) flight duration to the farmer
  engine::Vec3 m_moveToHighestScale{1.5f, 1.5f, 1.5f};  // scale at the top of the rise
  engine::Vec3 m_moveToPlayerScale{0.5f, 0.5f, 0.5f};   // scale on arrival at the farmer
  engine::Vec3 m_initScale{1.f};                        // local scale at Init
  // Told once when the coin goes back to its pool (the truck that threw it counts its coins out).
  std::function<void()> ReturnCallBack;
  // Raised at every throw, so a thrower tells its own throw from a later one of the same coin.
  std::uint32_t m_throwId = 0;

  std::string TypeName() const override { return "EggMoney"; }

  std::int32_t MoneyValue() const { return m_moneyValue; }

  // IPoolObj: records the scale.
  void Init() override;
  // Scale restored, back to the pool.
  void SetReset() override;

  void SetPrice(int price) { m_moneyValue = price; }
  // One jump to `pos` of m_jumpQueueHeight over m_moveToQueueTime, then `callBack`.
  void SetMoveToQueue(const engine::Vec3& pos, MoveCallBack callBack = {});
  // Rises, then flies to the farmer's money point read at the end of the rise; on arrival
  // `callBack`, then SetReset.
  void SetMoveToPlayer(MoveCallBack callBack = {});
  // Credits m_moneyValue coins, then SetReset.
  void SetCollect();

  void reflect(engine::FieldVisitor& v) override;
};
