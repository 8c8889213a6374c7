#include "actors/player/CameraMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/Screen.h"
#include "platform/loop/Time.h"
#include "runtime/events/EventCenter.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/view/WorldText.h"

namespace {

constexpr int kLivePriority = 100;
constexpr int kIdlePriority = 0;
// While no UI is loaded (a farm on its own) the HUD is looked for again now and then, not each frame.
constexpr int kHudLookInterval = 30;
constexpr float kPanRate = 8.f;  // per second

template <class T>
T* FirstOpen(const engine::GameObject& root) {
  for (T* area : root.GetComponentsInChildren<T>())
    if (area->IsUnlock()) return area;
  return nullptr;
}

}  // namespace

void CameraMgr::Init() {
  InitComponent();
  InitCM();
  if (!m_isListening) {
    EventCenter::Register(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(this, &CameraMgr::OnChickenPanel));
    EventCenter::Register(EventName::ShowUpgradeWorkerUI, EventcHandle<bool>(this, &CameraMgr::OnWorkerPanel));
    m_isListening = true;
  }
}

void CameraMgr::OnDestroy() {
  if (!m_isListening) return;
  EventCenter::UnRegister(EventName::ShowUpgradeChickenUI, EventcHandle<bool>(this, &CameraMgr::OnChickenPanel));
  EventCenter::UnRegister(EventName::ShowUpgradeWorkerUI, EventcHandle<bool>(this, &CameraMgr::OnWorkerPanel));
  m_isListening = false;
}

void CameraMgr::OnChickenPanel(bool isShow) { m_isChickenPanel = isShow; }
void CameraMgr::OnWorkerPanel(bool isShow) { m_isWorkerPanel = isShow; }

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

engine::VirtualCamera* CameraMgr::FollowCamera() const {
  for (const CameraData& data : m_cameraDataList)
    if (data.State() == ECMState::CM_Follow) return data.Camera();
  return nullptr;
}

std::vector<engine::Vec3> CameraMgr::FramedPoints(const engine::Vec3& farmer) const {
  const engine::Vec3 up(0.f, m_bodyHeight, 0.f);
  std::vector<engine::Vec3> points{farmer, farmer + up};
  GameMgr* game = GameMgr::Instance();
  if (!game) return points;
  const engine::GameObject& root = game->gameObject();
  // A building is framed by its sides too, so it shows whole, not just the middle of it.
  const engine::Vec3 side(m_bodyHalfWidth, 0.f, 0.f);
  const auto add = [&](const engine::Component* c) {
    if (!c) return;
    const engine::Vec3 at = c->transform().position();
    for (const engine::Vec3& p : {at - side, at + side, at - side + up, at + side + up}) points.push_back(p);
  };
  add(FirstOpen<AreaPick>(root));
  add(FirstOpen<AreaRack>(root));
  add(FirstOpen<AreaTruck>(root));
  // The first goal: the cheapest plate on show, with its price label above it.
  const AreaUnlockBase* cheapest = nullptr;
  for (const AreaUnlockBase* area : root.GetComponentsInChildren<AreaUnlockBase>()) {
    const engine::WorldText* label = area->m_remainPriceTx.get();
    if (area->IsUnlock() || !label || !label->gameObject().activeInHierarchy()) continue;
    if (!cheapest || area->m_nowRemainPrice < cheapest->m_nowRemainPrice) cheapest = area;
  }
  if (cheapest) {
    const engine::WorldText& label = *cheapest->m_remainPriceTx.get();
    points.push_back(label.transform().position());
    points.push_back(label.transform().TransformPoint(label.offset()));
  }
  return points;
}

FrameBounds CameraMgr::Bounds() const {
  const float hud = std::max(0.f, m_framedHud);
  return {m_frameMargin, 1.f - m_frameMargin, m_frameMargin, 1.f - hud - m_frameMargin};
}

float CameraMgr::CanvasScale() const {
  const engine::CanvasScaler* scaler = m_hudScaler.get();
  if (!scaler) return 0.f;
  return scaler->ScaleFor({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())});
}

void CameraMgr::LookForHud() {
  if (m_hudScaler || --m_hudLookFrames > 0) return;
  m_hudLookFrames = kHudLookInterval;
  const auto scalers = engine::SceneManager::Get().FindObjectsOfType<engine::CanvasScaler>();
  if (!scalers.empty()) m_hudScaler = scalers.front();
}

float CameraMgr::HudTopFraction() const {
  return std::clamp(m_hudTopCanvas * CanvasScale() / static_cast<float>(engine::Screen::height()), 0.f, 0.5f);
}

float CameraMgr::PanFor(const engine::Vec3& feet, const engine::Vec3& cameraAt) const {
  if (!IsPanelShown()) return 0.f;
  const float panelTop = m_panelTopCanvas * CanvasScale() / static_cast<float>(engine::Screen::height());
  const engine::Vec3 viewport = FramingViewportPoint({cameraAt, m_startFrame.rotation}, m_lens, feet);
  const float wanted = std::min(panelTop + m_frameMargin, 0.8f);
  if (viewport.z <= 0.f || viewport.y >= wanted) return 0.f;
  return (wanted - viewport.y) * 2.f * viewport.z * m_tanV;
}

void CameraMgr::Reframe() {
  engine::VirtualCamera* follow = FollowCamera();
  const engine::CameraBrain* brain = m_cmBrain.get();
  const engine::Camera* camera = brain ? brain->gameObject().GetComponent<engine::Camera>() : nullptr;
  if (!follow || !camera) return;
  const FrameBounds bounds = Bounds();
  const std::vector<engine::Vec3> points = FramedPoints(m_farmerStart);
  const engine::Vec3 body = m_farmerStart + engine::Vec3(0.f, m_bodyHeight * 0.5f, 0.f);
  const engine::Vec3 head = m_farmerStart + engine::Vec3(0.f, m_bodyHeight, 0.f);
  // A lower view makes the farmer taller on screen but hides more behind the racks: the pitch
  // is searched in whole degrees between the editor's bounds, once per framing.
  FrameLens lens{m_framePitch, follow->fieldOfView(), camera->aspect()};
  std::optional<FrameFit> fit;
  float bestHeight = -1.f;
  const float low = std::min(m_framePitchMin, m_framePitch);
  for (float pitch = low; pitch <= m_framePitch + 1e-3f; pitch += 1.f) {
    FrameLens tried = lens;
    tried.pitchDegrees = pitch;
    const std::optional<FrameFit> candidate = FitCamera(points, body, tried, bounds, m_minDistance);
    if (!candidate) continue;
    const float height =
        FramingViewportPoint(*candidate, tried, head).y - FramingViewportPoint(*candidate, tried, m_farmerStart).y;
    if (height > bestHeight) {
      bestHeight = height;
      fit = candidate;
      lens = tried;
    }
  }
  if (!fit) return;
  m_startFrame = *fit;
  m_lens = lens;
  m_viewUp = fit->rotation * engine::Vec3(0.f, 1.f, 0.f);
  m_viewForward = fit->rotation * engine::Vec3(0.f, 0.f, 1.f);
  m_tanV = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
  // The box the farmer may walk in before the view moves: the editor's, widened to hold where he
  // starts, so the start view is where the camera rests.
  const engine::Vec3 feet = FramingViewportPoint(*fit, lens, m_farmerStart);
  const engine::Vec3 top = FramingViewportPoint(*fit, lens, head);
  m_walkBox = {std::min(m_followBox.left, feet.x), std::max(m_followBox.right, feet.x),
               std::min(m_followBox.bottom, feet.y), std::max(m_followBox.top, top.y)};
  m_isFramed = true;
}

engine::Vec3 CameraMgr::FollowPosition(const engine::Vec3& feet) const {
  // The camera rests at the start view and moves (along the ground, keeping its height) only as
  // far as keeping the farmer inside the walk box needs: the loop stays in view while he works it.
  const engine::Vec3& up = m_viewUp;
  const engine::Vec3& forward = m_viewForward;
  const float tanV = m_tanV;
  const float tanH = tanV * m_lens.aspect;
  const engine::Vec3 rest = m_startFrame.position;
  const engine::Vec3 head = feet + engine::Vec3(0.f, m_bodyHeight, 0.f);
  // Depth: moving the camera by s along +Z changes a point's y_c by -s*up.z and z_c by -s*forward.z.
  // The head stays below the box's top while s >= sLow, the feet above its bottom while s <= sHigh.
  const float tT = (2.f * m_walkBox.top - 1.f) * tanV, tB = (2.f * m_walkBox.bottom - 1.f) * tanV;
  const float yh = glm::dot(up, head - rest), zh = glm::dot(forward, head - rest);
  const float yf = glm::dot(up, feet - rest), zf = glm::dot(forward, feet - rest);
  const float sLow = (tT * zh - yh) / (tT * forward.z - up.z);
  const float sHigh = (tB * zf - yf) / (tB * forward.z - up.z);
  const float s = sLow <= sHigh ? std::clamp(0.f, sLow, sHigh) : 0.5f * (sLow + sHigh);
  engine::Vec3 position = rest + engine::Vec3(0.f, 0.f, s);
  // Sideways: the body's middle inside the box's left and right at the depth it now has.
  const engine::Vec3 body = feet + engine::Vec3(0.f, m_bodyHeight * 0.5f, 0.f);
  const float depth = std::max(glm::dot(forward, body - position), 0.1f);
  const float lowX = body.x - (2.f * m_walkBox.right - 1.f) * tanH * depth;
  const float highX = body.x - (2.f * m_walkBox.left - 1.f) * tanH * depth;
  position.x = lowX <= highX ? std::clamp(rest.x, lowX, highX) : body.x;
  return position;
}

void CameraMgr::PlaceFollowCamera() {
  engine::VirtualCamera* follow = FollowCamera();
  const engine::Transform* farmer = m_followTarget.get();
  if (!follow || !farmer) return;
  const engine::Vec3 at = farmer->position();
  engine::Vec3 position = FollowPosition(at);
  // Eased towards the pan wanted now, so a panel opening slides the view rather than cutting it.
  const float target = PanFor(at, position);
  m_pan += (target - m_pan) * std::min(1.f, engine::Time::deltaTime() * kPanRate);
  if (std::abs(target - m_pan) < 1e-3f) m_pan = target;
  position -= m_viewUp * m_pan;
  follow->transform().setPosition(position);
  follow->transform().setRotation(m_startFrame.rotation);
}

void CameraMgr::LateUpdate() {
  const engine::Transform* farmer = m_followTarget.get();
  if (!farmer || !FollowCamera()) return;
  LookForHud();
  if (!m_isFramed) m_farmerStart = farmer->position();
  const void* scaler = m_hudScaler.get();
  if (!m_isFramed || scaler != m_framedScaler || engine::Screen::width() != m_framedWidth ||
      engine::Screen::height() != m_framedHeight) {
    m_framedScaler = scaler;
    m_framedHud = HudTopFraction();
    m_framedWidth = engine::Screen::width();
    m_framedHeight = engine::Screen::height();
    Reframe();
  }
  if (m_isFramed) PlaceFollowCamera();
}

void CameraMgr::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_isUseSameTime", m_isUseSameTime);
  engine::Field(v, "m_cameraDataList", m_cameraDataList);
  engine::Field(v, "m_followTarget", m_followTarget);
  engine::Field(v, "m_framePitchMin", m_framePitchMin);
  engine::Field(v, "m_framePitch", m_framePitch);
  engine::Field(v, "m_frameMargin", m_frameMargin);
  engine::Field(v, "m_hudTopCanvas", m_hudTopCanvas);
  engine::Field(v, "m_bodyHeight", m_bodyHeight);
  engine::Field(v, "m_bodyHalfWidth", m_bodyHalfWidth);
  engine::Field(v, "m_minDistance", m_minDistance);
  engine::Field(v, "m_panelTopCanvas", m_panelTopCanvas);
  engine::Field(v, "m_followBox", m_followBox);
}
