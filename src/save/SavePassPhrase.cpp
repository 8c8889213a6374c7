/*
 * Looks up the phrase setting with a constant as fallback; changing that constant would strand
 * records already enciphered with it.
 */
#include "save/SavePassPhrase.h"

#include "platform/storage/settings/Settings.h"

namespace SavePassPhrase {

namespace {
constexpr const char* kDefault = "Kolvi.Farm.SaveGame.v1";
}

std::string Current() { return engine::Settings::FindString(kSettingKey).value_or(kDefault); }

}  // namespace SavePassPhrase
