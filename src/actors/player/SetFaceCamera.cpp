#include "actors/player/SetFaceCamera.h"

#include "platform/camera/Camera.h"
#include "platform/object/Transform.h"

void SetFaceCamera::SetLookToward() {
  const engine::Camera* camera = m_mainCamera.get();
  if (!camera) return;
  // Turning the forward to the camera's forward and then taking the camera's rotation ends on the
  // camera's rotation; the roll comes with it, so labels stay level with the screen.
  transform().setRotation(camera->transform().rotation());
}

void SetFaceCamera::Start() {
  m_mainCamera = engine::Camera::main();
  SetLookToward();
}

void SetFaceCamera::Update() {
  if (m_isOpenUpdate) SetLookToward();
}

void SetFaceCamera::reflect(engine::FieldVisitor& v) { engine::Field(v, "m_isOpenUpdate", m_isOpenUpdate); }
