#pragma once
// The three strengths of a vibration pulse; VibrateMgr maps each to a duration.
#include <string_view>

enum class EVibrateType { Short = 0, Middle = 1, Long = 2 };

constexpr std::string_view ToString(EVibrateType type) {
  switch (type) {
    case EVibrateType::Short: return "Short";
    case EVibrateType::Middle: return "Middle";
    case EVibrateType::Long: return "Long";
  }
  return "";
}
