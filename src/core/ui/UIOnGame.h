#pragma once
// The in-game overlay: the upgrade panels and the flying money icons.
#include "economy/EUIFlyType.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class UIFlyCtrl;
class UIUpgrade;

class UIOnGame : public engine::Component {
 public:
  engine::Ref<UIFlyCtrl> m_uiFlyCtrl;  // editor-set
  engine::Ref<UIUpgrade> m_uiUpgrade;  // found at initialisation

  std::string TypeName() const override { return "UIOnGame"; }

  void Init() { InitComponent(); }
  // Finds the upgrade layer below and sets up its panels (registered and hidden).
  void InitComponent();
  void InitOther() {}

  // Money: an icon flies from the world point to the money counter. Cost shows nothing; `cost`
  // is not used.
  void SetUIFlyToFixed(EUIFlyType type, const engine::Vec3& fromPos, int cost);
  // An icon flies from one world point to another.
  void SetUIFlyToTarget(const engine::Vec3& fromPos, const engine::Vec3& endPos);

  void reflect(engine::FieldVisitor& v) override;
};
