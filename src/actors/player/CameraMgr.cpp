/*
 * Switches virtual cameras by priority: the rig of the requested state is raised above the others,
 * and the brain's default blend time becomes that rig's own. Init must run first, since it finds
 * the brain on the main camera; without one, priorities still change but blend times are skipped.
 * With m_isUseSameTime set, start-up overwrites every rig's time with the brain's default.
 */
#include "actors/player/CameraMgr.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/object/GameObject.h"

namespace {

constexpr int kLivePriority = 100;
constexpr int kIdlePriority = 0;

}  // namespace

void CameraMgr::Init() {
  InitComponent();
  InitCM();
}

void CameraMgr::InitComponent() {
  engine::GameObject* mainCamera = engine::GameObject::FindWithTag(engine::Camera::kMainCameraTag);
  m_cmBrain = mainCamera ? mainCamera->GetComponent<engine::CameraBrain>() : nullptr;
}

void CameraMgr::InitCM() {
  engine::CameraBrain* brain = m_cmBrain.get();
  if (!brain) return;
  m_initChangeTime = brain->defaultBlendTime();
  if (!m_isUseSameTime) return;
  for (CameraData& data : m_cameraDataList) data.SetData(m_initChangeTime);
}

void CameraMgr::ChangeCamera(ECMState state) {
  // A repeated state changes nothing, so a time set through ChangeBlendTime survives it.
  if (state == m_nowCMState) return;
  m_nowCMState = state;
  engine::CameraBrain* brain = m_cmBrain.get();
  for (CameraData& data : m_cameraDataList) {
    engine::VirtualCamera* camera = data.Camera();
    if (data.State() == state) {
      if (camera) camera->setPriority(kLivePriority);
      if (brain) brain->setDefaultBlendTime(data.SwitchTime());
    } else if (camera) {
      camera->setPriority(kIdlePriority);
    }
  }
}

void CameraMgr::ChangeBlendTime(float time) {
  if (engine::CameraBrain* brain = m_cmBrain.get()) brain->setDefaultBlendTime(time);
}

void CameraMgr::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_isUseSameTime", m_isUseSameTime);
  engine::Field(v, "m_cameraDataList", m_cameraDataList);
}
