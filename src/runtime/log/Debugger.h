#pragma once
// The game's logger. Lines are "[HH:mm:ss.fff]: text"; Log and LogWarning are off unless logSwitch
// is set, LogDebug is on while isDebug is set, LogError always writes. Every message the engine
// logs, from the game or any library, is copied to "Debug.log", the console relay and a history
// of the last 16 messages.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "runtime/log/FileLogger.h"
#include "runtime/util/Format.h"

namespace KV {

class Debugger {
 public:
  using LogCallBackFn = std::function<void(const std::string& message, const std::string& stack, engine::LogType)>;
  static constexpr std::size_t kHistorySize = 16;

  static inline std::string threadStack;
  static inline std::vector<std::string> history;
  static inline LogCallBackFn OnLogCallBack = [](const std::string&, const std::string&, engine::LogType) {};
  static inline std::unique_ptr<FileLogger> fileLogger;
  static inline bool isStart = false;
  static inline bool isDebug = true;
  static inline bool logSwitch = false;

  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogDebug(std::string_view text);
  template <class A, class... Rest>
  static void Log(std::string_view format, const A& a, const Rest&... rest) {
    Log(std::string_view(Format(format, a, rest...)));
  }
  template <class A, class... Rest>
  static void LogWarning(std::string_view format, const A& a, const Rest&... rest) {
    LogWarning(std::string_view(Format(format, a, rest...)));
  }
  template <class A, class... Rest>
  static void LogError(std::string_view format, const A& a, const Rest&... rest) {
    LogError(std::string_view(Format(format, a, rest...)));
  }
  template <class A, class... Rest>
  static void LogDebug(std::string_view format, const A& a, const Rest&... rest) {
    LogDebug(std::string_view(Format(format, a, rest...)));
  }
  static void LogException(const std::exception& failure);
  static void LogWithTime(std::string_view text, engine::LogType type);

  // Attaches the engine log hook (once per call: only initialisation calls it).
  static void Start();
  static void ShutDown();
  static void LogCallBack(const std::string& message, const std::string& stack, engine::LogType type);
  static void AddToHistory(const std::string& text);
  static void GetHistory(std::string& builder);

  // "[HH:mm:ss.fff]: text" with the local time now.
  static std::string WithTime(std::string_view text);
  // Sets up the fields on first use (creating the file writer, which empties "Debug.log").
  static void EnsureInitialised();

 private:
  static inline bool initialised_ = false;
  static inline int hookId_ = 0;
};

}  // namespace KV
