#pragma once
// Stored settings: small named values kept in "settings.json" under the persistent data path
// (the vibration switch "Vibrate", service identifiers, the save pass phrase). Integers and texts;
// a missing key reads as the default given, and so does a number that is no int (a fraction, or
// one outside the int range). Every Set writes the file at once, atomically.
//
// A settings file that exists but cannot be read (an I/O error) or parsed reads as defaults, with
// a warning, for the plain getters. FindString is for a setting that must never silently become
// its default (the save pass phrase): it throws SettingsError instead. A Set never replaces a file
// that could not be read (it tries the read again first), since that would drop the values in it.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/storage/files/FileOps.h"

namespace engine {

// The settings file exists but cannot be read or parsed, or a key holds a value of another kind.
// what() names the file and the reason, never a value.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static void SetInt(std::string_view key, int value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // The text under `key`; nullopt only when the file or the key is absent. Throws SettingsError
  // when the file exists but cannot be read or parsed (a failed read is tried again on each call)
  // or the key holds something other than a text.
  static std::optional<std::string> FindString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  // Drops what was read, so the next access reads the file again.
  static void Reload();
  // Tests: the file operations the current world's settings are read and written with; they
  // take effect at the next read.
  static void SetFileOps(storage::FileOps& ops);
};

}  // namespace engine
