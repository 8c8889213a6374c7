/*
 * Turns each analytics call into one journal entry named after the call, with the arguments as its
 * JSON fields. Enum arguments pass through the ToString overloads first, so the entries hold words
 * instead of numbers. Initialize and SetCustomId also keep what the getters report; the two event
 * methods change no other member and do not check that Initialize ran.
 */
#include "platform/device/GameAnalyticsClient.h"

#include "platform/storage/settings/Settings.h"

namespace engine {

// The switch has no default, so a compiler can warn about an enumerator left without a name. A
// number cast from outside the enum reaches the empty string at the end. The views point at string
// literals and so stay valid for the whole run.
std::string_view ToString(GAProgressionStatus status) {
  switch (status) {
    case GAProgressionStatus::Undefined: return "Undefined";
    case GAProgressionStatus::Start: return "Start";
    case GAProgressionStatus::Complete: return "Complete";
    case GAProgressionStatus::Fail: return "Fail";
  }
  return "";
}

std::string_view ToString(GAAdAction action) {
  switch (action) {
    case GAAdAction::Undefined: return "Undefined";
    case GAAdAction::Clicked: return "Clicked";
    case GAAdAction::Show: return "Show";
    case GAAdAction::FailedShow: return "FailedShow";
    case GAAdAction::RewardReceived: return "RewardReceived";
    case GAAdAction::Request: return "Request";
    case GAAdAction::Loaded: return "Loaded";
  }
  return "";
}

std::string_view ToString(GAAdType type) {
  switch (type) {
    case GAAdType::Undefined: return "Undefined";
    case GAAdType::Video: return "Video";
    case GAAdType::RewardedVideo: return "RewardedVideo";
    case GAAdType::Playable: return "Playable";
    case GAAdType::Interstitial: return "Interstitial";
    case GAAdType::OfferWall: return "OfferWall";
    case GAAdType::Banner: return "Banner";
  }
  return "";
}

GameAnalyticsClient& GameAnalyticsClient::Get() { return World::Current().GetSystem<GameAnalyticsClient>(); }

void GameAnalyticsClient::Initialize() {
  initialized_ = true;
  // The secret key is reduced to a flag here: an empty setting gives false, any other text true.
  // The game key is written as it stands, even when empty.
  journal_.Write("Initialize", {{"gameKey", Settings::GetString(kGameKeySetting)},
                                {"hasSecretKey", !Settings::GetString(kSecretKeySetting).empty()}});
}

void GameAnalyticsClient::SetCustomId(const std::string& customId) {
  // A later call replaces the ID, while entries already written keep the old one.
  customId_ = customId;
  journal_.Write("SetCustomId", {{"customId", customId}});
}

void GameAnalyticsClient::NewProgressionEvent(GAProgressionStatus status, const std::string& progression) {
  journal_.Write("NewProgressionEvent", {{"status", ToString(status)}, {"progression", progression}});
}

void GameAnalyticsClient::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName,
                                     const std::string& placement) {
  journal_.Write("NewAdEvent", {{"action", ToString(action)},
                                {"adType", ToString(type)},
                                {"sdkName", sdkName},
                                {"placement", placement}});
}

}  // namespace engine
