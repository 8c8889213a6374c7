#pragma once
// The camera rigs of the farm, by what they show.
#include <string>
#include <vector>

#include "platform/object/Reflect.h"

enum class ECMState { None = 0, CM_Follow = 1, CM_Start = 2 };

template <>
struct engine::EnumNames<ECMState> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"None", "CM_Follow", "CM_Start"};
    return names;
  }
};
