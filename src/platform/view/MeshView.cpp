/*
 * Keeps the view listed in the current world's ViewRegistry while enabled, and places its shape in
 * the world. A set listing_.registry means "listed", so enabling twice adds one entry.
 */
#include "platform/view/MeshView.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/Transform.h"

namespace engine {

MeshView::~MeshView() {
  if (listing_.registry) listing_.registry->Remove(*this, listing_);
}

void MeshView::OnEnable() {
  if (!listing_.registry) ViewRegistry::Current().Add(*this, listing_);
}

void MeshView::OnDisable() {
  if (listing_.registry) listing_.registry->Remove(*this, listing_);
}

void MeshView::reflect(FieldVisitor& v) {
  Field(v, "m_shape", m_shape);
  Field(v, "m_size", m_size);
  Field(v, "m_offset", m_offset);
  Field(v, "m_color", m_color);
}

Vec3 MeshView::size() const { return glm::max(m_size, Vec3(0.f)); }

Mat4 MeshView::ShapeToWorld() const {
  // The size applies before the offset: with size 2 and offset 1, a box face at 0.5 goes to 1,
  // then to 2.
  const Mat4 local = glm::scale(glm::translate(Mat4(1.f), m_offset), size());
  return transform().localToWorldMatrix() * local;
}

Vec3 MeshView::WorldCenter() const { return transform().TransformPoint(m_offset); }

}  // namespace engine
