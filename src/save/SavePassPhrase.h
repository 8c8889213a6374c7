#pragma once
// The pass phrase the record files are enciphered with: a stored setting, with a built-in default
// so that a fresh install reads and writes without any set-up. It is a secret of sorts: it goes
// into no log line and no error message.
#include <string>

namespace SavePassPhrase {

inline constexpr const char* kSettingKey = "SavePassPhrase";

// The setting's value in the current world's data folder, or the default.
std::string Current();

}  // namespace SavePassPhrase
