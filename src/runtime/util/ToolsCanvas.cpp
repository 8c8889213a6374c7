// Screen and world positions to canvas positions.
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/ui/UIRect.h"
#include "runtime/util/Tools.h"

namespace Utils {

engine::Vec2 Tools::ScreenToCanvas(engine::Vec2 screenPos, const engine::UIRect* rootRect) {
  const engine::Vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
  // Moves the origin to the screen centre: on a 1920 x 1080 screen, (1920, 540) becomes (960, 0).
  const engine::Vec2 offset = screenPos - screen * 0.5f;
  if (!rootRect) return offset;
  // Works per axis: with a 960 x 540 root rectangle on that screen, (960, 0) becomes (480, 0).
  return offset * (rootRect->rect().size() / screen);
}

engine::Vec2 Tools::WorldToCanvas(engine::Vec3 worldPos, const engine::UIRect* rootRect) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return engine::Vec2(0.f);
  // Only x and y are passed on; the projected depth is dropped.
  const engine::Vec3 screen = cam->WorldToScreenPoint(worldPos);
  return ScreenToCanvas({screen.x, screen.y}, rootRect);
}

}  // namespace Utils
