#include "platform/loop/Application.h"

#include "platform/loop/World.h"
#include "platform/object/Component.h"

namespace engine {

int Application::targetFrameRate() { return World::Current().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
const std::filesystem::path& Application::persistentDataPath() { return World::Current().persistentDataPath; }
void Application::setPersistentDataPath(std::filesystem::path path) {
  World::Current().persistentDataPath = std::move(path);
}
bool Application::isFocused() { return World::Current().focused; }
bool Application::isPaused() { return World::Current().paused; }
bool Application::isQuitting() { return World::Current().quitting; }

void Application::SendFocus(bool hasFocus) {
  World& w = World::Current();
  w.focused = hasFocus;
  w.ForEachActiveComponent([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Application::SendPause(bool paused) {
  World& w = World::Current();
  w.paused = paused;
  w.ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::Quit() {
  World& w = World::Current();
  if (w.quitting) return;
  w.ForEachActiveComponent([](Component& c) { c.OnApplicationQuit(); });
  w.quitting = true;
  w.RequestQuit();
}

}  // namespace engine
