/*
 * Defines the panel choice and the text reflection uses for it; the names stand in the order of
 * the values.
 */
#pragma once
// Which upgrade panel a station opens.
#include <string>
#include <vector>

#include "platform/object/Reflect.h"

enum class EUpgradeType { Upgrade_Chicken = 0, Upgrade_Worker = 1 };

template <>
struct engine::EnumNames<EUpgradeType> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Upgrade_Chicken", "Upgrade_Worker"};
    return names;
  }
};
