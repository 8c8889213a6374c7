#pragma once
// A pooled HUD icon: a coin that flies along a jump arc to a point of the HUD, or a price label
// that floats up. Every flight ends by handing the icon back to its pool; retiring an icon stops
// its flight, so a flight that was cut short can never return the icon once it is out again.
#include <string>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"
#include "runtime/pool/IPoolObj.h"

class UIFly : public engine::Component, public IPoolObj {
 public:
  float m_costFlyTime = 0.5f;
  float m_minMoneyFlyTime = 0.4f;
  float m_maxMoneyFlyTime = 0.8f;
  float m_flyHeight = 10.f;           // canvas units
  float m_minMoneyFlyHeight = -100.f;  // a negative height arcs downwards
  float m_maxMoneyFlyHeight = 100.f;
  engine::Ease m_ease = engine::kDefaultEase;
  engine::Ref<engine::Text> m_showTx;  // found among the children on the first Init
  bool m_isInit = false;

  std::string TypeName() const override { return "UIFly"; }

  void Init() override;
  // Stops the flight, then returns the icon to its pool.
  void SetReset() override;

  // A jump of random height and duration to `endPos` (local position), then back to the pool.
  void SetFlyToTarget(const engine::Vec3& endPos);
  // Shows the price and floats up by m_flyHeight, then back to the pool.
  void SetFlyToUp(int cost);
  void SetTx(int cost);

  void reflect(engine::FieldVisitor& v) override;
};
