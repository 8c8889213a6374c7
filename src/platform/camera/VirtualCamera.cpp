/*
 * Enabling stamps the camera and enters it in the world's registry; disabling takes it out. The
 * view is computed only when UpdateState is called, which also moves the camera's own transform.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/object/Transform.h"

namespace engine {

namespace {
std::uint64_t g_enableCounter = 0;
}

void VirtualCamera::OnEnable() {
  // Enabling again gives a newer stamp, so the camera moves ahead of others of equal priority.
  enableStamp_ = ++g_enableCounter;
  World::Current().GetSystem<VirtualCameraRegistry>().Add(*this);
}

void VirtualCamera::OnDisable() {
  if (auto* registry = World::Current().FindSystem<VirtualCameraRegistry>()) registry->Remove(*this);
}

CameraState VirtualCamera::UpdateState() {
  Transform& self = transform();
  if (Transform* target = m_follow.get()) self.setPosition(target->position() + m_followOffset);
  if (Transform* target = m_lookAt.get()) {
    const Vec3 toTarget = target->position() - self.position();
    // Within about 1e-6 units of the target there is no usable direction to normalize, so the last
    // rotation is kept.
    if (glm::dot(toTarget, toTarget) > 1e-12f) self.setRotation(math::LookRotation(glm::normalize(toTarget)));
  }
  return {self.position(), self.rotation(), m_fieldOfView};
}

void VirtualCamera::reflect(FieldVisitor& v) {
  Field(v, "m_priority", m_priority);
  Field(v, "m_follow", m_follow);
  Field(v, "m_lookAt", m_lookAt);
  Field(v, "m_followOffset", m_followOffset);
  Field(v, "m_fieldOfView", m_fieldOfView);
}

}  // namespace engine
