#pragma once
// A billboard: turns its object to the main camera when it first runs and, with m_isOpenUpdate,
// every frame.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class Camera;
}

class SetFaceCamera : public engine::Component {
 public:
  bool m_isOpenUpdate = false;  // editor-set
  engine::Ref<engine::Camera> m_mainCamera;

  std::string TypeName() const override { return "SetFaceCamera"; }

  // Forward to the camera's forward, then rotation to the camera's rotation.
  void SetLookToward();

  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;
};
