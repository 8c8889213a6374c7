/*
 * Reads and sets process state on the current world and delivers focus, pause and quit to its
 * active components. These notifications go through Deliver, which counts nesting in the state
 * shared through EndHooks() and runs the registered hooks when the outermost one finishes.
 */
#include "platform/loop/Application.h"

#include <utility>
#include <vector>

#include "platform/loop/World.h"
#include "platform/object/Component.h"

namespace engine {

namespace {

struct NotificationEndHooks {
  std::vector<std::pair<int, std::function<void()>>> hooks;
  int nextId = 1;
  int depth = 0;
};

NotificationEndHooks& EndHooks() {
  static NotificationEndHooks hooks;
  // The static initialiser registers the reset once, on the first use of the hooks.
  static const bool registered = [] {
    // Ids keep counting, so a stale id of an earlier world never removes a newer hook.
    RegisterWorldReset([] {
      EndHooks().hooks.clear();
      EndHooks().depth = 0;
    });
    return true;
  }();
  (void)registered;
  return hooks;
}

// Delivers one notification, then runs the end hooks once the outermost delivery is done.
void Deliver(World& w, const std::function<void(Component&)>& hook) {
  NotificationEndHooks& end = EndHooks();
  ++end.depth;
  w.ForEachActiveComponent(hook);
  // If a pause handler sends a focus change, depth goes 1, 2, 1: the inner call returns here, then
  // the outer one brings it to 0 and runs the hooks once.
  if (--end.depth > 0) return;
  // A hook may remove hooks: run over a copy.
  auto hooks = end.hooks;
  // depth is already 0 here, so InNotification() is false inside a hook. A hook added by another
  // hook first runs after the next notification.
  for (auto& [id, fn] : hooks) World::Guarded("notification end", fn);
}

}  // namespace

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
  // Set before delivery, so handlers already read the new value from isFocused().
  w.focused = hasFocus;
  Deliver(w, [hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Application::SendPause(bool paused) {
  World& w = World::Current();
  w.paused = paused;
  Deliver(w, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::Quit() {
  World& w = World::Current();
  if (w.quitting) return;
  Deliver(w, [](Component& c) { c.OnApplicationQuit(); });
  // Set after delivery, unlike focus and pause, so OnApplicationQuit handlers still read
  // isQuitting() as false.
  w.quitting = true;
  w.RequestQuit();
}

int Application::AddNotificationEndHook(std::function<void()> hook) {
  NotificationEndHooks& end = EndHooks();
  const int id = end.nextId++;
  end.hooks.emplace_back(id, std::move(hook));
  return id;
}

bool Application::InNotification() { return EndHooks().depth > 0; }

void Application::RemoveNotificationEndHook(int id) {
  auto& hooks = EndHooks().hooks;
  std::erase_if(hooks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
