#pragma once
// A developer's probe: logs the forward, right and up directions of a node every frame, and
// offers the points of a row of 20 marker spheres for a debug view to draw.
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

class TestQueue : public engine::Component {
 public:
  static constexpr int kGizmoCount = 20;
  static constexpr float kGizmoRadius = 0.3f;

  engine::Ref<engine::Transform> m_target;  // editor-set
  engine::Vec2 m_queue{0.f};                // not read

  std::string TypeName() const override { return "TestQueue"; }

  // The marker centres: (x + r i, y, z - f i) for i = 0 .. 19, where (x, y, z) is the target's
  // position, r the x of its right direction and f the x of its forward direction. Empty
  // without a target.
  std::vector<engine::Vec3> GizmoPoints() const;

  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
};
