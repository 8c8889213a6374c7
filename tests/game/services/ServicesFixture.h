#pragma once
// A fresh world with the game's logger set up and its normal-level lines switched on, so tests can
// read every line the services write.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/log/Debugger.h"
#include "support/TestWorld.h"

namespace farmtest {

class ServicesTest : public WorldTest {
 protected:
  ServicesTest() {
    KV::Debugger::EnsureInitialised();
    KV::Debugger::logSwitch = true;
  }

  // The values of `field` in `records`, in order.
  static std::vector<std::string> Field(const std::vector<nlohmann::json>& records, const std::string& field) {
    std::vector<std::string> values;
    for (const auto& r : records) values.push_back(r.value(field, ""));
    return values;
  }
};

}  // namespace farmtest
