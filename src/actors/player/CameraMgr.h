#pragma once
// The farm's camera rigs: takes over the director's default blend time at start-up and switches
// the live rig by state (offered; no game flow switches cameras).
//
// The follow rig is placed here, not by its own follow target: from the farmer's start it frames
// the loop a player needs first (the first feed machine, rack and truck, the cheapest plate that
// shows, the farmer himself) inside the viewport below the HUD's top band, as close as the screen's
// shape allows. In play the camera rests there and moves, along the ground at the same height, only
// as far as keeping the farmer inside a walk box of the screen needs, so the loop stays on screen
// while he works it and the view comes back to it when he returns.
// The framing is worked out again when the screen changes size (a resized window, a turned phone).
// While an upgrade panel covers the bottom of the screen the view pans (along the camera's up, so
// nothing changes size) until the farmer, and the station he stands at, show above the panel.
#include <vector>

#include "actors/player/CameraData.h"
#include "actors/player/CameraFraming.h"
#include "actors/player/ECMState.h"
#include "core/IMgr.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class CameraBrain;
class CanvasScaler;
}

class CameraMgr : public engine::Component, public IMgr {
 public:
  bool m_isUseSameTime = true;  // editor-set: every rig blends with the director's default time
  std::vector<CameraData> m_cameraDataList;  // editor-set
  engine::Ref<engine::CameraBrain> m_cmBrain;  // the director on the "MainCamera" object
  ECMState m_nowCMState = ECMState::None;
  float m_initChangeTime = 0.f;

  // Editor-set: the framing of the follow rig.
  engine::Ref<engine::Transform> m_followTarget;  // the farmer
  // Degrees down from the horizon: the pitch between these that shows the farmer biggest.
  float m_framePitchMin = 35.f;
  float m_framePitch = 55.f;
  float m_frameMargin = 0.05f;    // of the viewport, kept free on every side
  float m_hudTopCanvas = 180.f;   // canvas units at the top of the screen the HUD covers
  float m_bodyHeight = 2.2f;      // how tall what is framed stands above its place
  float m_bodyHalfWidth = 1.5f;   // how far a machine, rack or truck reaches to each side
  float m_minDistance = 14.f;     // never nearer the farmer than this, whatever fits
  float m_panelTopCanvas = 620.f;  // canvas units from the bottom an open upgrade panel covers
  FrameBounds m_followBox{0.12f, 0.88f, 0.12f, 0.7f};  // the part of the viewport the farmer walks in

  // The framing in use: the follow rig's offset from the farmer, and the sideways room (camera x
  // relative to the farmer) that keeps him in view.
  bool IsFramed() const { return m_isFramed; }
  const FrameFit& StartFrame() const { return m_startFrame; }
  // The points the start view frames, worked out from the farm as it is now.
  std::vector<engine::Vec3> FramedPoints(const engine::Vec3& farmer) const;
  // The part of the viewport the framing fills: inside the margins and below the HUD's top band.
  FrameBounds Bounds() const;
  // Frames the start view again now (the screen, the HUD or the farm changed).
  void Reframe();

  std::string TypeName() const override { return "CameraMgr"; }

  // InitComponent, then InitCM.
  void Init() override;
  void InitComponent();
  void InitCM();
  // The rig of `state` gets priority 100 and its blend time, every other rig 0.
  void ChangeCamera(ECMState state);
  void ChangeBlendTime(float time);

  void LateUpdate() override;
  void OnDestroy() override;
  // The upgrade panels' show and hide (the events the stations raise).
  void OnChickenPanel(bool isShow);
  void OnWorkerPanel(bool isShow);
  bool IsPanelShown() const { return m_isChickenPanel || m_isWorkerPanel; }

  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::VirtualCamera* FollowCamera() const;
  // Looks for the UI's canvas scaler now and then while there is none.
  void LookForHud();
  // The HUD's top band as a part of the screen's height (0 without a UI).
  float HudTopFraction() const;
  // Screen pixels per canvas unit of the UI now (0 without a UI).
  float CanvasScale() const;
  void PlaceFollowCamera();
  // Where the follow rig stands (before any pan) for the farmer's feet at `feet`.
  engine::Vec3 FollowPosition(const engine::Vec3& feet) const;
  // How far to pan down for the farmer at `feet` to show above an open panel.
  float PanFor(const engine::Vec3& feet, const engine::Vec3& cameraAt) const;

  bool m_isFramed = false;
  engine::Vec3 m_farmerStart{0.f};
  FrameFit m_startFrame;
  FrameBounds m_walkBox;  // m_followBox widened to hold the farmer's start
  int m_framedWidth = 0, m_framedHeight = 0;
  float m_framedHud = -1.f;
  const void* m_framedScaler = nullptr;  // which UI the framing was made for (identity only)
  engine::Ref<engine::CanvasScaler> m_hudScaler;
  int m_hudLookFrames = 0;
  FrameLens m_lens;
  engine::Vec3 m_viewUp{0.f, 1.f, 0.f}, m_viewForward{0.f, 0.f, 1.f};
  float m_tanV = 1.f;
  bool m_isChickenPanel = false, m_isWorkerPanel = false, m_isListening = false;
  float m_pan = 0.f;  // along the camera's down, world units
};
