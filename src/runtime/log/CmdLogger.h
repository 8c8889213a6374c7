#pragma once
// Relays log messages to the in-game console, caching them while no console exists.
#include <exception>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace KV {

class CmdLogger {
 public:
  struct cacheLog {
    engine::LogType type;
    std::string msg;
  };
  static inline std::vector<cacheLog> logList;

  static void CmdLog(const std::string& text);
  static void CmdWarning(const std::string& text);
  static void CmdError(const std::string& text);
  static void CmdException(const std::exception& failure);
  static void Log(const std::string& text, engine::LogType type);
  static void FlushLog();
};

}  // namespace KV
