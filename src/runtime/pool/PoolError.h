#pragma once
// Failures of the pool registry.
#include <stdexcept>

namespace Utils {

// No pool under the asked name.
class PoolNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A pool exists under the name but for another element type.
class PoolTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Utils
