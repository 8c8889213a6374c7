#pragma once
// Process-level facts and notifications: frame rate, data folder, focus, pause and quit.
#include <filesystem>
#include <functional>

namespace engine {

class Application {
 public:
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  // Folder for saves, settings and logs. A setting: the desktop uses the user's data folder,
  // tests and the simulator give one.
  static const std::filesystem::path& persistentDataPath();
  static void setPersistentDataPath(std::filesystem::path path);
  static bool isFocused();
  static bool isPaused();
  static bool isQuitting();
  static bool isEditor() { return false; }

  // Notifications, delivered to every active component (the drivers and tests call these).
  static void SendFocus(bool hasFocus);
  static void SendPause(bool paused);
  // Delivers OnApplicationQuit and asks the driver to stop.
  static void Quit();

  // `hook` runs once after each focus, pause or quit notification has reached every component
  // (after the outermost one, when a handler raises another). Storage commits what the handlers
  // wrote as one save point here. Hooks belong to the current world; the id removes one.
  static int AddNotificationEndHook(std::function<void()> hook);
  static void RemoveNotificationEndHook(int id);
  // True while a focus, pause or quit notification is being delivered (its end hooks not yet run).
  static bool InNotification();
};

}  // namespace engine
