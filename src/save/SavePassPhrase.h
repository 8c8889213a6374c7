#pragma once
// The pass phrase the record files are enciphered with: a stored setting, with a built-in default
// so that a fresh install reads and writes without any set-up. It is a secret of sorts: it goes
// into no log line and no error message.
#include <string>

namespace SavePassPhrase {

inline constexpr const char* kSettingKey = "SavePassPhrase";

// The setting's value in the current world's data folder; the default only when the settings
// file or the key is absent. Throws engine::SettingsError when the settings file is there but
// cannot be read or parsed, or the key holds no text: files written under a guessed phrase would
// be unreadable once the configured one is readable again.
std::string Current();

}  // namespace SavePassPhrase
