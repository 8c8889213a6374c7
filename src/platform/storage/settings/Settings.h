#pragma once
// Stored settings: small named values kept in "settings.json" under the persistent data path
// (the vibration switch "Vibrate", service identifiers, the save pass phrase). Integers and texts;
// a missing key reads as the default given. Every Set writes the file at once, atomically.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Drops what was read, so the next access reads the file again.
  static void Reload();
};

}  // namespace engine
