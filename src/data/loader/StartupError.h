#pragma once
// The game cannot start: content it needs to run (the ITEMS or LEVEL table, the upgrade tuning rows)
// is missing or unreadable. Thrown from the first use of that content, which happens during start-up
// (the record's first load, the farm scene's managers); the engine logs it as an exception and the
// start-up step that needed it goes no further, so no level runs without its items, levels or prices.
#include <stdexcept>
#include <string>

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
