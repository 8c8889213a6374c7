#pragma once
// A font the game needs cannot be found or read; the text says which file and what to install.
#include <stdexcept>

namespace render {

class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace render
