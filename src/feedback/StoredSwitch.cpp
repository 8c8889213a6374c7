#include "feedback/StoredSwitch.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/storage/settings/Settings.h"

namespace StoredSwitch {

namespace {
// Never written: asking for it only tells whether the file could be read and parsed.
constexpr std::string_view kProbeKey = "";

// A file found unusable stays so for the run: asking again would read it again, and say so again.
struct Refused final : engine::System {
  bool refused = false;
};
}  // namespace

bool Storable() {
  Refused& state = engine::World::Current().GetSystem<Refused>();
  if (state.refused) return false;
  try {
    engine::Settings::FindString(kProbeKey);
    return true;
  } catch (const engine::SettingsError&) {
    state.refused = true;
    return false;
  }
}

bool Read(std::string_view key, bool defaultOn) {
  const int fallback = defaultOn ? 1 : 0;
  // A value that is no whole number reads as whatever default is asked for: two different
  // defaults tell it from a stored number.
  if (engine::Settings::HasKey(key) && engine::Settings::GetInt(key, 0) != engine::Settings::GetInt(key, 1)) {
    engine::Log::Warning("Setting '" + std::string(key) + "' is not a whole number; it is " +
                         (defaultOn ? "on" : "off") + " for this run");
    return defaultOn;
  }
  return engine::Settings::GetInt(key, fallback) == 1;
}

bool Write(std::string_view key, bool on) {
  if (!Storable()) return false;
  engine::Settings::SetInt(key, on ? 1 : 0);
  return true;
}

}  // namespace StoredSwitch
