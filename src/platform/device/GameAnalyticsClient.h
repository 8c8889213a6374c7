#pragma once
// The GameAnalytics client: what the game's GameAnalytics adapter calls. Like the real SDK it reads
// its game and secret keys from its own settings ("GameAnalyticsGameKey", "GameAnalyticsSecretKey",
// empty unless set); the adapter never holds them. Headless every call is recorded in its journal
// ("analytics/gameanalytics.jsonl"); the secret key is never written there.
#include <string>
#include <string_view>

#include "platform/device/AnalyticsJournal.h"
#include "platform/loop/World.h"

namespace engine {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

std::string_view ToString(GAProgressionStatus status);
std::string_view ToString(GAAdAction action);
std::string_view ToString(GAAdType type);

class GameAnalyticsClient final : public System {
 public:
  static constexpr const char* kService = "gameanalytics";
  static constexpr const char* kGameKeySetting = "GameAnalyticsGameKey";
  static constexpr const char* kSecretKeySetting = "GameAnalyticsSecretKey";

  GameAnalyticsClient() : journal_(kService) {}
  static GameAnalyticsClient& Get();

  void Initialize();
  bool initialized() const { return initialized_; }
  void SetCustomId(const std::string& customId);
  const std::string& customId() const { return customId_; }
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression);
  void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement);

  const AnalyticsJournal& journal() const { return journal_; }

 private:
  AnalyticsJournal journal_;
  bool initialized_ = false;
  std::string customId_;
};

}  // namespace engine
