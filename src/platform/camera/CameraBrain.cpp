/*
 * Moves the real camera once per LateUpdate. When the best virtual camera changes, the real
 * camera's present view is stored as a fixed start; later frames mix from it towards a target that
 * is recomputed each frame, so a moving target is still met when the blend ends.
 */
#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCameraRegistry.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"

namespace engine {

VirtualCamera* CameraBrain::FindBestVirtualCamera() {
  auto* registry = World::Current().FindSystem<VirtualCameraRegistry>();
  return registry ? registry->Best() : nullptr;
}

CameraState CameraBrain::Current() const {
  const Camera* camera = gameObject().GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView() : 60.f};
}

void CameraBrain::Apply(const CameraState& state) {
  transform().setPosition(state.position);
  transform().setRotation(state.rotation);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->setFieldOfView(state.fieldOfView);
}

void CameraBrain::LateUpdate() {
  VirtualCamera* best = FindBestVirtualCamera();
  if (!best) {
    // The next live camera then counts as a change, and since hasShown_ stays set it is blended to
    // rather than cut to.
    active_.Reset();
    blending_ = false;
    return;
  }
  if (best != active_.get()) {
    const float duration = m_DefaultBlend.BlendTime();
    // The first view is a cut: there is nothing to blend from yet.
    blending_ = hasShown_ && duration > 0.f;
    blendFrom_ = Current();
    blendElapsed_ = 0.f;
    blendDuration_ = blending_ ? duration : 0.f;
    active_ = best;
  }
  const CameraState target = best->UpdateState();
  hasShown_ = true;
  if (!blending_) {
    Apply(target);
    return;
  }
  blendElapsed_ += Time::deltaTime();
  // No division by zero: blending_ is only set together with a duration above 0.
  const float t = blendElapsed_ / blendDuration_;
  // Summed frame times fall a hair short of the duration (60 x 1/60 < 1 in floats).
  if (t >= 1.f - 1e-5f) {
    blending_ = false;
    Apply(target);
    return;
  }
  Apply(CameraState::Mix(blendFrom_, target, m_DefaultBlend.Evaluate(t)));
}

void CameraBrain::reflect(FieldVisitor& v) { Field(v, "m_DefaultBlend", m_DefaultBlend); }

}  // namespace engine
