#pragma once
// The camera director: sits on a real camera and, after every Update, gives it the view of the
// best live virtual camera (highest priority). When the best one changes, the view blends from
// where the camera is to the new virtual camera over the default blend (a cut when its time is 0).
// A blend that is interrupted starts the next one from the mixed view of that moment.
// With no live virtual camera the camera is left where it is.
#include "platform/camera/CameraBlend.h"
#include "platform/camera/CameraState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class CameraBrain : public Component {
 public:
  CameraBlendDefinition& defaultBlend() { return m_DefaultBlend; }
  float defaultBlendTime() const { return m_DefaultBlend.m_Time; }
  void setDefaultBlendTime(float seconds) { m_DefaultBlend.m_Time = seconds; }

  // The virtual camera being shown (or blended to), or nullptr.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }
  bool isBlending() const { return blending_; }
  // Seconds into the current blend and its length.
  float blendElapsed() const { return blendElapsed_; }
  float blendDuration() const { return blendDuration_; }

  // The best live virtual camera of the world, or nullptr.
  static VirtualCamera* FindBestVirtualCamera();

  void LateUpdate() override;
  void reflect(FieldVisitor& v) override;

 private:
  void Apply(const CameraState& state);
  CameraState Current() const;

  CameraBlendDefinition m_DefaultBlend;
  Ref<VirtualCamera> active_;
  bool hasShown_ = false;
  bool blending_ = false;
  CameraState blendFrom_;
  float blendElapsed_ = 0.f;
  float blendDuration_ = 0.f;
};

}  // namespace engine
