#pragma once
// The mark on the ground of a working zone (feed pick, feed put, box pick, box drop, upgrade
// panel): a flat outlined square the size of the zone's trigger box, as casual games mark where
// to stand. It sits on the zone's object and draws its four edges as thin flat boxes, made once
// when the zone first shows; the mark shows and hides with the zone.
#include <array>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class MeshView;
}

class ZoneMark : public engine::Component {
 public:
  // Editor-set.
  engine::Vec4 m_color{1.f, 1.f, 1.f, 0.9f};
  engine::Vec4 m_litColor{1.f, 0.8f, 0.15f, 1.f};  // while the first-loop guide leads here
  float m_lineWidth = 0.12f;
  float m_inset = 0.1f;  // from the trigger's edge inwards

  std::string TypeName() const override { return "ZoneMark"; }

  void Awake() override;
  void reflect(engine::FieldVisitor& v) override;

  // Drawn in m_litColor (the guide's target) or in m_color.
  void SetLit(bool lit);
  bool lit() const { return lit_; }

  // The edges' height above the ground and thickness: flat, clear of the floor.
  static constexpr float kHeight = 0.025f;
  static constexpr float kThickness = 0.02f;

 private:
  std::array<engine::Ref<engine::MeshView>, 4> edges_;
  bool lit_ = false;
};
