#pragma once
// The in-game console's model. It has no view in this game; IsOpen and the relayed messages are
// ready for one.
#include <string>

#include "runtime/singleton/Singleton.h"

namespace KV {

class ConsoleMgr : public Singleton<ConsoleMgr> {
 public:
  static inline bool IsOpen = false;

  void Log(const std::string& msg) {}
  void LogWarning(const std::string& msg) {}
  void LogError(const std::string& msg) {}
  void LogException(const std::string& msg) {}
};

}  // namespace KV
