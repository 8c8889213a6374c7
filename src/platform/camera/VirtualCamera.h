#pragma once
// A virtual camera: a candidate view for the real camera. The camera director (CameraBrain) shows
// the live virtual camera of highest priority; "live" means enabled on an active object. Among
// equal priorities the one enabled most recently wins.
//
// With a follow target the view sits at the target's position plus the offset (world axes);
// with a look-at target it turns to face that target. Without targets it keeps its own pose.
#include <cstdint>

#include "platform/camera/CameraState.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"

namespace engine {

class VirtualCamera : public Component {
 public:
  int priority() const { return m_priority; }
  void setPriority(int value) { m_priority = value; }
  Transform* follow() const { return m_follow.get(); }
  void setFollow(Transform* target) { m_follow = target; }
  Transform* lookAt() const { return m_lookAt.get(); }
  void setLookAt(Transform* target) { m_lookAt = target; }
  const Vec3& followOffset() const { return m_followOffset; }
  void setFollowOffset(const Vec3& v) { m_followOffset = v; }
  float fieldOfView() const { return m_fieldOfView; }
  void setFieldOfView(float degrees) { m_fieldOfView = degrees; }

  // Places this virtual camera for the frame (its transform follows the targets) and returns the view.
  CameraState UpdateState();
  // Order of enabling, for breaking priority ties.
  std::uint64_t enableStamp() const { return enableStamp_; }

  void OnEnable() override;
  void OnDisable() override;
  void reflect(FieldVisitor& v) override;

 private:
  int m_priority = 10;
  Ref<Transform> m_follow;
  Ref<Transform> m_lookAt;
  Vec3 m_followOffset{0.f, 0.f, -10.f};
  float m_fieldOfView = 60.f;
  std::uint64_t enableStamp_ = 0;
};

}  // namespace engine
