#pragma once
// The HUD's flying money icons: a pool of icons under m_parent, and flights from a world point
// (converted to the canvas) to the money counter or to another world point.
#include <string>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/ui/UIRect.h"

class UIFly;

class UIFlyCtrl : public engine::Component {
 public:
  static constexpr int kPoolSize = 10;

  engine::Ref<UIFly> m_uiMoneyFly;                // editor-set: the icon template
  engine::Ref<engine::UIRect> m_targetRectTra;    // the money counter
  engine::Ref<engine::UIRect> m_target02RectTra;  // editor-set, unused
  engine::Ref<engine::UIRect> m_canvasRect;       // the canvas
  engine::Ref<engine::Transform> m_parent;        // where the pooled icons live
  engine::Vec2 m_initTargetPos{0.f};              // the counter's anchored position at Init

  std::string TypeName() const override { return "UIFlyCtrl"; }

  void Init();
  void InitOther();
  // The icon pool, through the farm's pool manager (nothing without a template or a farm).
  void InitPool();
  // An icon out of the pool, or nullptr.
  UIFly* GetUIMoneyFly();

  // An icon appears at the world point's place on the canvas and flies to the money counter.
  void SetMoneyFly(const engine::Vec3& fromPos);
  // An icon flies between the canvas places of two world points.
  void SetMoneyFly(const engine::Vec3& fromPos, const engine::Vec3& endPos);

  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  // A canvas point (canvas units from the canvas centre) as a world point of the canvas plane.
  engine::Vec3 CanvasToWorld(engine::Vec2 canvasPoint) const;
  // Where the money counter stands now.
  engine::Vec3 TargetWorld() const;
  // Takes an icon, puts it on `from` and flies it to `to` (world points of the canvas plane).
  void Fly(const engine::Vec3& from, const engine::Vec3& to);

  std::string m_poolName;  // the pool this controller made, removed with it
};
