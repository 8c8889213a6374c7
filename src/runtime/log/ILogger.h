/*
 * Lets a log writer be used, closed and deleted through its base.
 */
#pragma once
#include <string>

namespace KV {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void ShutDown() = 0;
  virtual void Write(const std::string& text) = 0;
};

}  // namespace KV
