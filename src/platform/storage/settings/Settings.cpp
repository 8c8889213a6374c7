#include "platform/storage/settings/Settings.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/storage/files/FileError.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/WriteFileAtomically.h"

namespace engine {

namespace {

enum class FileState { Absent, Read, Unreadable, Unparsable };

// Per world, like the data folder it lives in.
class SettingsStore final : public System {
 public:
  nlohmann::json& Values() {
    if (!loaded_) Load();
    return values_;
  }
  // For values that must not become defaults: a read that failed is tried again, and a file that
  // is there but unusable is an error rather than an empty object.
  const nlohmann::json& CheckedValues() {
    if (!loaded_ || state_ == FileState::Unreadable) Load();
    if (state_ == FileState::Unreadable || state_ == FileState::Unparsable) throw SettingsError(problem_);
    return values_;
  }
  // Whether the file may be replaced: never one that could not be read or parsed, whose values we
  // never saw (a pass phrase of the player's own among them). It is read again first, in case it
  // was mended meanwhile.
  bool Writable() {
    if (!loaded_ || state_ == FileState::Unreadable || state_ == FileState::Unparsable) Load(/*quiet=*/loaded_);
    if (state_ != FileState::Unreadable && state_ != FileState::Unparsable) {
      refusedWrite_.clear();
      return true;
    }
    // One line for a file that stays unusable, however many writers try it.
    if (problem_ != refusedWrite_)
      Log::Error(problem_ + "; the setting is not saved, so the values in the file are not lost");
    refusedWrite_ = problem_;
    return false;
  }
  void Reload() { loaded_ = false; }
  void UseFileOps(storage::FileOps& ops) {
    ops_ = &ops;
    loaded_ = false;
  }
  void Save() {
    const auto path = Application::persistentDataPath() / Settings::kFileName;
    try {
      std::filesystem::create_directories(path.parent_path());
      storage::WriteFileAtomically(path, values_.dump(2), *ops_);
      state_ = FileState::Read;
    } catch (const storage::FolderSyncError& e) {
      // The new file is in place; only its surviving a power cut is in doubt.
      state_ = FileState::Read;
      Log::Warning(std::string("Settings saved, but ") + e.what());
    } catch (const std::exception& e) {
      Log::Error(std::string("Settings could not be saved: ") + e.what());
    }
  }

 private:
  // `quiet`: a read again of a file already reported, whose warning would only repeat.
  void Load(bool quiet = false) {
    quiet_ = quiet;
    loaded_ = true;
    values_ = nlohmann::json::object();
    state_ = FileState::Absent;
    const auto path = Application::persistentDataPath() / Settings::kFileName;
    std::optional<std::string> text;
    try {
      text = storage::ReadDataFile(path, storage::kDefaultReadCap, *ops_);
    } catch (const std::exception& e) {
      Refuse(FileState::Unreadable, "Settings file " + path.string() + " could not be read (" + e.what() + ")");
      return;
    }
    if (!text) return;
    try {
      auto parsed = nlohmann::json::parse(*text);
      if (!parsed.is_object()) {
        Refuse(FileState::Unparsable, "Settings file " + path.string() + " is not a JSON object");
        return;
      }
      values_ = std::move(parsed);
      state_ = FileState::Read;
    } catch (const nlohmann::json::parse_error& e) {
      // The byte offset only: the parser's own text quotes the file, which may hold a secret.
      Refuse(FileState::Unparsable,
             "Settings file " + path.string() + " is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    }
  }

  void Refuse(FileState state, std::string problem) {
    state_ = state;
    problem_ = std::move(problem);
    // Settings are small and rebuildable: the plain getters go on with the defaults.
    if (!quiet_) Log::Warning(problem_ + "; using defaults.");
  }

  bool loaded_ = false;
  FileState state_ = FileState::Absent;
  std::string problem_;
  std::string refusedWrite_;  // the problem a refused write was last reported for
  bool quiet_ = false;
  nlohmann::json values_ = nlohmann::json::object();
  storage::FileOps* ops_ = &storage::RealFileOps();
};

SettingsStore& Store() { return World::Current().GetSystem<SettingsStore>(); }

// An integer that fits an int; a wider one must not wrap into some other value.
std::optional<int> AsInt(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto wide = value.get<std::uint64_t>();
    if (wide <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(wide);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto wide = value.get<std::int64_t>();
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
      return static_cast<int>(wide);
  }
  return std::nullopt;
}

}  // namespace

bool Settings::HasKey(std::string_view key) { return Store().Values().contains(std::string(key)); }

int Settings::GetInt(std::string_view key, int defaultValue) {
  const auto& v = Store().Values();
  auto it = v.find(std::string(key));
  if (it == v.end()) return defaultValue;
  return AsInt(*it).value_or(defaultValue);
}

void Settings::SetInt(std::string_view key, int value) {
  auto& store = Store();
  if (!store.Writable()) return;
  store.Values()[std::string(key)] = value;
  store.Save();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const auto& v = Store().Values();
  auto it = v.find(std::string(key));
  return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

std::optional<std::string> Settings::FindString(std::string_view key) {
  const auto& v = Store().CheckedValues();
  auto it = v.find(std::string(key));
  if (it == v.end()) return std::nullopt;
  if (!it->is_string()) throw SettingsError("Setting '" + std::string(key) + "' holds no text");
  return it->get<std::string>();
}

void Settings::SetString(std::string_view key, std::string_view value) {
  auto& store = Store();
  if (!store.Writable()) return;
  store.Values()[std::string(key)] = std::string(value);
  store.Save();
}

void Settings::DeleteKey(std::string_view key) {
  auto& store = Store();
  if (!store.Writable()) return;
  if (store.Values().erase(std::string(key)) > 0) store.Save();
}

void Settings::Reload() { Store().Reload(); }

void Settings::SetFileOps(storage::FileOps& ops) { Store().UseFileOps(ops); }

}  // namespace engine
