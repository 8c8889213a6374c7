/*
 * Builds a rectangular outline from four box meshes, sized from the BoxCollider on the same
 * object, and recolours them on request. Awake creates the edges as children and SetLit changes
 * them afterwards; both use lit_, so a mark lit before Awake is created in the lit colour.
 */
#include "guide/ZoneMark.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/view/MeshView.h"

void ZoneMark::Awake() {
  const auto* box = gameObject().GetComponent<engine::BoxCollider>();
  if (!box) return;
  const engine::Vec3 size = box->size;
  const engine::Vec3 centre = box->center;
  const float w = std::max(0.f, size.x - 2.f * m_inset);
  const float d = std::max(0.f, size.z - 2.f * m_inset);
  const float line = std::min({m_lineWidth, w * 0.5f, d * 0.5f});
  if (line <= 0.f) return;
  // Left and right run the full depth; front and back fill between them.
  const struct {
    engine::Vec3 at, extent;
  } edges[4] = {
      {{-(w - line) * 0.5f, 0.f, 0.f}, {line, kThickness, d}},
      {{(w - line) * 0.5f, 0.f, 0.f}, {line, kThickness, d}},
      {{0.f, 0.f, -(d - line) * 0.5f}, {w - 2.f * line, kThickness, line}},
      {{0.f, 0.f, (d - line) * 0.5f}, {w - 2.f * line, kThickness, line}},
  };
  for (std::size_t i = 0; i < edges_.size(); ++i) {
    engine::GameObject* part = engine::GameObject::Create("MarkEdge", &transform());
    // The collider's centre shifts the outline in x and z only; its height is ignored.
    part->transform().setLocalPosition({centre.x + edges[i].at.x, kHeight, centre.z + edges[i].at.z});
    auto* view = part->AddComponent<engine::MeshView>();
    view->setShape(engine::MeshShape::Box);
    view->setSize(edges[i].extent);
    view->setColor(lit_ ? m_litColor : m_color);
    edges_[i] = engine::Ref<engine::MeshView>(view);
  }
}

void ZoneMark::SetLit(bool lit) {
  lit_ = lit;
  // Edges are empty until Awake has made them.
  for (const auto& edge : edges_)
    if (engine::MeshView* view = edge.get()) view->setColor(lit ? m_litColor : m_color);
}

void ZoneMark::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_color", m_color);
  engine::Field(v, "m_litColor", m_litColor);
  engine::Field(v, "m_lineWidth", m_lineWidth);
  engine::Field(v, "m_inset", m_inset);
}
