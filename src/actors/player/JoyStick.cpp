#include "actors/player/JoyStick.h"

#include <algorithm>
#include <cmath>

#include "actors/player/InputTouch.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"

namespace {

void Show(engine::UIRect* rect, bool visible) {
  if (rect) rect->gameObject().SetActive(visible);
}

}  // namespace

void JoyStick::Register() {
  if (m_initialized) return;
  m_initialized = true;
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>())
    rootRect = &canvas->rectTransform();
  if (engine::UIRect* h = handle.get()) defalutPoint = h->anchoredPosition();
  InputTouch* touch = InputTouch::Instance();
  input = touch;
  if (touch) {
    touch->radius = radius;
    touch->isFixed = type == JoyType::Fixed;
  }
  InputTouch::RegisterReset();
  InputTouch::OnDown.emplace_back(this, &JoyStick::SetCoordinate);
  InputTouch::OnUp.emplace_back(this, &JoyStick::ResetCoordinate);
  InputTouch::OnClicking.emplace_back(this, &JoyStick::UpdateCoordinate);
  ResetCoordinate();
}

void JoyStick::Cancel() {
  const auto remove = [](std::vector<InputTouch::InputCallBack>& list, const InputTouch::InputCallBack& callBack) {
    list.erase(std::remove(list.begin(), list.end(), callBack), list.end());
  };
  remove(InputTouch::OnDown, InputTouch::InputCallBack(this, &JoyStick::SetCoordinate));
  remove(InputTouch::OnUp, InputTouch::InputCallBack(this, &JoyStick::ResetCoordinate));
  remove(InputTouch::OnClicking, InputTouch::InputCallBack(this, &JoyStick::UpdateCoordinate));
  // Detached: a later Register attaches it again (the debug panel switches the stick off and on).
  m_initialized = false;
}

void JoyStick::ResetCoordinate() {
  m_drawn = false;
  if (!spring) {
    Show(background.get(), false);
    Show(handle.get(), false);
  }
  if (engine::UIRect* b = background.get()) b->setAnchoredPosition(defalutPoint);
  if (engine::UIRect* h = handle.get()) h->setAnchoredPosition(defalutPoint);
}

void JoyStick::SetCoordinate() {
  m_drawn = false;
  if (!spring) {
    Show(background.get(), true);
    Show(handle.get(), true);
  }
  InputTouch* touch = input.get();
  if (!touch) return;
  // The stick's radius is in canvas units; the drag is measured in screen pixels. Taken at every
  // press, so the knob stays on its ring whatever the window's size.
  if (engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
    const float scale = canvas->rootCanvas()->scaleFactor();
    if (scale > 0.f && std::isfinite(scale)) touch->radius = radius * scale;
  }
  PlaceAt(background.get(), ScreenToCanvasPoint(touch->Center()));
  PlaceAt(handle.get(), ScreenToCanvasPoint(touch->TouchPoint()));
}

void JoyStick::UpdateCoordinate() {
  const InputTouch* touch = input.get();
  if (!touch) return;
  // A finger held still (the usual straight walk) leaves the stick where it is drawn.
  const engine::Vec2 screen{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  if (m_drawn && touch->Center() == m_drawnCenter && touch->TouchPoint() == m_drawnTouch && screen == m_drawnScreen)
    return;
  m_drawn = true;
  m_drawnCenter = touch->Center();
  m_drawnTouch = touch->TouchPoint();
  m_drawnScreen = screen;
  if (type == JoyType::Fixed) {
    engine::Vec2 offset = touch->Direction();
    const float length = glm::length(offset);
    if (length > touch->radius && length > 0.f) offset *= touch->radius / length;
    PlaceAt(handle.get(), ScreenToCanvasPoint(touch->Center() + offset));
  } else {
    PlaceAt(background.get(), ScreenToCanvasPoint(touch->Center()));
    PlaceAt(handle.get(), ScreenToCanvasPoint(touch->TouchPoint()));
  }
}

engine::Vec2 JoyStick::ScreenToCanvasPoint(const engine::Vec2& screen) const {
  engine::Vec2 local{0.f};
  if (engine::UIRect* root = rootRect.get())
    engine::RectUtility::ScreenPointToLocalPointInRectangle(*root, screen, uiCamera.get(), local);
  return local;
}

void JoyStick::PlaceAt(engine::UIRect* rect, const engine::Vec2& canvasPoint) const {
  engine::UIRect* root = rootRect.get();
  if (!rect || !root) return;
  // Through the world, so the widget lands on the point wherever it sits below the canvas; its
  // next layout takes the new place as its anchored position.
  rect->transform().setPosition(root->transform().TransformPoint(engine::Vec3(canvasPoint, 0.f)));
}

void JoyStick::Awake() { Register(); }

void JoyStick::OnDestroy() { Cancel(); }

void JoyStick::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "uiCamera", uiCamera);
  engine::Field(v, "background", background);
  engine::Field(v, "handle", handle);
  engine::Field(v, "radius", radius);
  engine::Field(v, "spring", spring);
  engine::Field(v, "type", type);
}
