#pragma once
// The farm's camera rigs: takes over the director's default blend time at start-up and switches
// the live rig by state (offered; no game flow switches cameras).
#include <vector>

#include "actors/player/CameraData.h"
#include "actors/player/ECMState.h"
#include "core/IMgr.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class CameraBrain;
}

class CameraMgr : public engine::Component, public IMgr {
 public:
  bool m_isUseSameTime = true;  // editor-set: every rig blends with the director's default time
  std::vector<CameraData> m_cameraDataList;  // editor-set
  engine::Ref<engine::CameraBrain> m_cmBrain;  // the director on the "MainCamera" object
  ECMState m_nowCMState = ECMState::None;
  float m_initChangeTime = 0.f;

  std::string TypeName() const override { return "CameraMgr"; }

  // InitComponent, then InitCM.
  void Init() override;
  void InitComponent();
  void InitCM();
  // The rig of `state` gets priority 100 and its blend time, every other rig 0.
  void ChangeCamera(ECMState state);
  void ChangeBlendTime(float time);

  void reflect(engine::FieldVisitor& v) override;
};
