#include "platform/camera/Screen.h"

#include <algorithm>

#include "platform/loop/World.h"

namespace engine {

namespace {
// Kept per world, so a new world starts at the headless default.
struct ScreenSize final : System {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};
}  // namespace

int Screen::width() {
  return World::HasCurrent() ? World::Current().GetSystem<ScreenSize>().width : kDefaultWidth;
}

int Screen::height() {
  return World::HasCurrent() ? World::Current().GetSystem<ScreenSize>().height : kDefaultHeight;
}

void Screen::SetSize(int width, int height) {
  auto& size = World::Current().GetSystem<ScreenSize>();
  size.width = std::max(width, 1);
  size.height = std::max(height, 1);
}

}  // namespace engine
