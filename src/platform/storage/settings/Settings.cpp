#include "platform/storage/settings/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/storage/files/FileError.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/WriteFileAtomically.h"

namespace engine {

namespace {

// Per world, like the data folder it lives in.
class SettingsStore final : public System {
 public:
  nlohmann::json& Values() {
    if (!loaded_) Load();
    return values_;
  }
  void Reload() { loaded_ = false; }
  void Save() {
    const auto path = Application::persistentDataPath() / Settings::kFileName;
    try {
      std::filesystem::create_directories(path.parent_path());
      storage::WriteFileAtomically(path, values_.dump(2));
    } catch (const std::exception& e) {
      Log::Error(std::string("Settings could not be saved: ") + e.what());
    }
  }

 private:
  void Load() {
    loaded_ = true;
    values_ = nlohmann::json::object();
    const auto path = Application::persistentDataPath() / Settings::kFileName;
    try {
      if (auto text = storage::ReadWholeFile(path)) {
        auto parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) throw std::runtime_error("not a JSON object");
        values_ = std::move(parsed);
      }
    } catch (const std::exception& e) {
      // Settings are small and rebuildable: start from the defaults rather than refuse to run.
      Log::Warning("Settings file " + path.string() + " could not be read (" + e.what() + "); using defaults.");
    }
  }

  bool loaded_ = false;
  nlohmann::json values_ = nlohmann::json::object();
};

SettingsStore& Store() { return World::Current().GetSystem<SettingsStore>(); }

}  // namespace

bool Settings::HasKey(std::string_view key) { return Store().Values().contains(std::string(key)); }

int Settings::GetInt(std::string_view key, int defaultValue) {
  const auto& v = Store().Values();
  auto it = v.find(std::string(key));
  return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

void Settings::SetInt(std::string_view key, int value) {
  auto& store = Store();
  store.Values()[std::string(key)] = value;
  store.Save();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  const auto& v = Store().Values();
  auto it = v.find(std::string(key));
  return it != v.end() && it->is_string() ? it->get<std::string>() : std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  auto& store = Store();
  store.Values()[std::string(key)] = std::string(value);
  store.Save();
}

void Settings::DeleteKey(std::string_view key) {
  auto& store = Store();
  if (store.Values().erase(std::string(key)) > 0) store.Save();
}

void Settings::Reload() { Store().Reload(); }

}  // namespace engine
