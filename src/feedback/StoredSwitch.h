#pragma once
// A player's on/off choice kept as an integer in the stored settings (1 on, 0 off), with the
// settings file's rule: an absent key is its default; a value of another kind is the default for
// this run, said in one warning line; a file that cannot be read or parsed is never replaced, so a
// choice made then holds for this session only.
#include <string_view>

namespace StoredSwitch {

// Whether a change can be stored now: the file is absent, or it was read and parsed.
bool Storable();
// The switch under `key`: true exactly when it holds 1; `defaultOn` when absent or not a number.
bool Read(std::string_view key, bool defaultOn);
// Stores the switch when the file can take it; false when the choice holds for this session only.
bool Write(std::string_view key, bool on);

}  // namespace StoredSwitch
