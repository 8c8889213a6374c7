#pragma once
// What a HUD icon flight stands for: money flying to the counter, or a price floating up.
#include <string_view>

enum class EUIFlyType { Money = 0, Cost = 1 };

constexpr std::string_view ToString(EUIFlyType type) {
  switch (type) {
    case EUIFlyType::Money: return "Money";
    case EUIFlyType::Cost: return "Cost";
  }
  return "";
}
