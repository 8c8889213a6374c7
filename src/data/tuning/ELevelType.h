#pragma once
// The eight upgradable quantities. Their names are also the keys their levels are saved under.
#include <string_view>
#include <vector>
#include <string>

#include "platform/object/Reflect.h"

enum class ELevelType {
  Chicken_CreateEggTime = 0,  // seconds a chicken needs to lay an egg (float)
  Chicken_Number = 1,         // chickens per rack (int)
  Chicken_Type = 2,           // the level itself selects the chicken model (no value)
  Worker_Number = 3,          // hired workers (int)
  Worker_MoveSpeed = 4,       // worker walking speed (float)
  Worker_Capacity = 5,        // goods a worker carries (int)
  Player_MoveSpeed = 6,       // farmer walking speed (float)
  Player_Capacity = 7,        // goods the farmer carries (int)
};

inline constexpr int kLevelTypeCount = 8;

// The enumerator's name; "" for a value outside the enumeration.
constexpr std::string_view ToString(ELevelType type) {
  switch (type) {
    case ELevelType::Chicken_CreateEggTime: return "Chicken_CreateEggTime";
    case ELevelType::Chicken_Number: return "Chicken_Number";
    case ELevelType::Chicken_Type: return "Chicken_Type";
    case ELevelType::Worker_Number: return "Worker_Number";
    case ELevelType::Worker_MoveSpeed: return "Worker_MoveSpeed";
    case ELevelType::Worker_Capacity: return "Worker_Capacity";
    case ELevelType::Player_MoveSpeed: return "Player_MoveSpeed";
    case ELevelType::Player_Capacity: return "Player_Capacity";
  }
  return "";
}

template <>
struct engine::EnumNames<ELevelType> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names = [] {
      std::vector<std::string> all;
      for (int i = 0; i < kLevelTypeCount; ++i) all.emplace_back(ToString(static_cast<ELevelType>(i)));
      return all;
    }();
    return names;
  }
};
