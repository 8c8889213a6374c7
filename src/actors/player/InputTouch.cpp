#include "actors/player/InputTouch.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/loop/World.h"
#include "platform/ui/EventSystem.h"

namespace {

// Below this squared distance the finger counts as on the anchor.
constexpr float kSameSpotSqr = 1e-10f;

// By index, so a subscriber that removes itself (or another) while called does not break the walk.
void Invoke(const std::vector<InputTouch::InputCallBack>& callbacks) {
  for (std::size_t i = 0; i < callbacks.size(); ++i)
    if (callbacks[i]) callbacks[i]();
}

engine::Vec2 PointerPosition() {
  const engine::Vec3 p = engine::Input::mousePosition();
  return {p.x, p.y};
}

}  // namespace

void InputTouch::RegisterReset() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // A new world is a new run: no joystick of the last one stays subscribed.
  engine::RegisterWorldReset([] {
    OnDown.clear();
    OnUp.clear();
    OnClicking.clear();
  });
}

bool InputTouch::Moved() const {
  if (!m_clicking) return false;
  const engine::Vec2 d = m_touchPoint - m_center;
  return glm::dot(d, d) >= kSameSpotSqr;
}

void InputTouch::ResetInput() {
  m_center = engine::Vec2(0.f);
  m_direction = engine::Vec2(0.f);
  m_clicking = false;
}

bool InputTouch::IsTouchUI() const {
  if (!engine::EventSystem::current()) return false;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch first = engine::Input::GetTouch(0);
    if (first.phase == engine::TouchPhase::Began) return engine::EventSystem::IsPointerOverUI(first.fingerId);
  }
  return engine::EventSystem::IsPointerOverUI();
}

void InputTouch::Awake() { RegisterReset(); }

void InputTouch::Update() {
  // One stick input per run: a second copy (a UI scene's, loaded after the farm made the first)
  // stays idle, or the stick's callbacks would run twice a frame.
  if (Instance() != this) return;
  // The primary pointer: on a touch screen the first finger drives mouse button 0.
  if (engine::Input::GetMouseButtonDown(0)) {
    // A press on the HUD belongs to the HUD.
    if (IsTouchUI()) return;
    m_clicking = true;
    m_center = PointerPosition();
    Invoke(OnDown);
  }
  if (engine::Input::GetMouseButton(0) && m_clicking) {
    m_touchPoint = PointerPosition();
    m_direction = m_touchPoint - m_center;
    const float lengthSqr = glm::dot(m_direction, m_direction);
    if (lengthSqr < deadZone * deadZone) {
      m_direction = engine::Vec2(0.f);
    } else if (lengthSqr > radius * radius) {
      const engine::Vec2 n = m_direction / std::sqrt(lengthSqr);
      // A floating stick drags its anchor so that it stays exactly `radius` behind the finger.
      if (!isFixed) m_center += m_direction - n * radius;
      m_direction = n * radius;
    }
    Invoke(OnClicking);
    m_lastPoint = m_touchPoint;
  }
  if (engine::Input::GetMouseButtonUp(0) && m_clicking) {
    Invoke(OnUp);
    ResetInput();
  }
}

void InputTouch::reflect(engine::FieldVisitor& v) { engine::Field(v, "deadZone", deadZone); }
