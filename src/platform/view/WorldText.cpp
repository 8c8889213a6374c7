/*
 * Keeps the label in the ViewRegistry's text list while enabled, and gives its anchor and rotation
 * in the world.
 */
#include "platform/view/WorldText.h"

#include "platform/object/Transform.h"

namespace engine {

WorldText::~WorldText() {
  // Null once disabled, or when the registry was destroyed first; a label still listed must leave,
  // or the list would keep a dangling pointer.
  if (listing_.registry) listing_.registry->Remove(*this, listing_);
}

void WorldText::OnEnable() {
  if (!listing_.registry) ViewRegistry::Current().Add(*this, listing_);
}

void WorldText::OnDisable() {
  if (listing_.registry) listing_.registry->Remove(*this, listing_);
}

void WorldText::reflect(FieldVisitor& v) {
  Field(v, "m_text", m_text);
  Field(v, "m_size", m_size);
  Field(v, "m_color", m_color);
  Field(v, "m_offset", m_offset);
  Field(v, "m_faceCamera", m_faceCamera);
}

Vec3 WorldText::AnchorWorld() const { return transform().TransformPoint(m_offset); }

Quat WorldText::WorldRotation() const { return transform().rotation(); }

}  // namespace engine
