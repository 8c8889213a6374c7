#pragma once
// One virtual camera of the camera manager: the rig, the state it stands for and the blend time
// when switching to it.
#include "actors/player/ECMState.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/Ref.h"
#include "platform/object/Reflect.h"

class CameraData {
 public:
  engine::Ref<engine::VirtualCamera> m_camera;
  ECMState m_state = ECMState::None;
  float m_switchTime = 3.f;

  engine::VirtualCamera* Camera() const { return m_camera.get(); }
  ECMState State() const { return m_state; }
  float SwitchTime() const { return m_switchTime; }
  void SetData(float time) { m_switchTime = time; }

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_camera", m_camera);
    engine::Field(v, "m_state", m_state);
    engine::Field(v, "m_switchTime", m_switchTime);
  }
};
