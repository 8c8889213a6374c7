#pragma once
// What the pool registry knows of a pool whatever its element type: its name.
#include <string>

namespace Utils {

class IPool {
 public:
  virtual ~IPool() = default;
  virtual const std::string& PoolName() const = 0;
  virtual void PoolName(std::string name) = 0;
};

}  // namespace Utils
