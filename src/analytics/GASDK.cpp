/*
 * Translates reports into GameAnalytics calls, with the status or action fixed by the method and
 * the level index built into the event name. It keeps no state between calls, and the client is
 * fetched anew for each one. Reports not overridden here end in the empty CustomEvent and go
 * nowhere.
 */
#include "analytics/GASDK.h"

#include "platform/device/GameAnalyticsClient.h"

namespace {

engine::GameAnalyticsClient& Client() { return engine::GameAnalyticsClient::Get(); }

}  // namespace

// Leaves m_sdkID empty, so Create logs this adapter without an ID.
void GASDK::Init() { Client().Initialize(); }

void GASDK::SetAccount(const std::string& accountID, const std::string& accountName, const std::string& serverName,
                       const std::string& loginPlatform) {
  Client().SetCustomId(accountID);
}

void GASDK::OnGameStart() { Client().NewProgressionEvent(engine::GAProgressionStatus::Start, "event_start_game"); }

void GASDK::OnLevelStart(const std::string& idx) {
  // The index follows the name without a separator: level 3 is reported as "event_start_level3".
  Client().NewProgressionEvent(engine::GAProgressionStatus::Start, "event_start_level" + idx);
}

void GASDK::OnLevelCompleted(const std::string& idx, int score) {
  // The score is not part of the event.
  Client().NewProgressionEvent(engine::GAProgressionStatus::Complete, "event_finish_level" + idx);
}

void GASDK::OnLevelFailed(const std::string& idx) {
  Client().NewProgressionEvent(engine::GAProgressionStatus::Fail, "event_fail_level" + idx);
}

void GASDK::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
  // The client takes the SDK name before the ad scene, the reverse of this method's order; both
  // are strings, so a swap would still compile.
  Client().NewAdEvent(engine::GAAdAction::Clicked, engine::GAAdType::RewardedVideo, sdkName, adScene);
}

void GASDK::OnAdBegin(const std::string& adScene, const std::string& reason, const std::string& adSDKName) {
  Client().NewAdEvent(engine::GAAdAction::Show, engine::GAAdType::RewardedVideo, adSDKName, adScene);
}

void GASDK::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
  // A finished ad is reported as a received reward, not merely as shown.
  Client().NewAdEvent(engine::GAAdAction::RewardReceived, engine::GAAdType::RewardedVideo, adSDKName, adScene);
}

void GASDK::OnAdFailed(const std::string& adScene, const std::string& failedReason, const std::string& adSDKName) {
  Client().NewAdEvent(engine::GAAdAction::FailedShow, engine::GAAdType::RewardedVideo, adSDKName, adScene);
}
