#pragma once
// The engine log: every message of the game or of any library passes here, with its stack text,
// and goes to the registered message hooks (the game's logger copies them to its file).
#include <exception>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

using LogHook = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  // "Type: what" of the failure, as the engine reports exceptions.
  static void Exception(const std::exception& failure);
  static void Exception(std::string_view text);
  static void Write(LogType type, std::string_view message);

  // Hooks receive every message, in the order they were added. Returns an id for RemoveHook.
  static int AddHook(LogHook hook);
  static void RemoveHook(int id);
  static void RemoveAllHooks();

  // Also print messages to a stream (the desktop console); nullptr turns it off (the default).
  static void SetEcho(std::ostream* stream, LogType least = LogType::Log);

  // The full text of a failure: its type and message.
  static std::string Describe(const std::exception& failure);
  static std::string Describe(const std::exception_ptr& failure);
};

}  // namespace engine
