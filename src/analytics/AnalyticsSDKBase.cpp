/*
 * Turns each default report into a named event and passes it to the adapter's own CustomEvent. An
 * adapter whose CustomEvent is empty therefore drops every report it does not override. The file
 * also holds two helpers for adapters: one turns a parameter list into a checked key and value
 * list, the other builds order IDs.
 */
#include "analytics/AnalyticsSDKBase.h"

#include <stdexcept>

#include "platform/random/Random.h"
#include "runtime/time/TimeHelper.h"
#include "runtime/util/Format.h"
#include "save/records/ObjItem.h"

// nullopt says that the event has no parameters at all; GetEventArgsDictionary keeps that apart
// from an empty list.
void AnalyticsSDKBase::OnGameStart() { CustomEvent("GameStart", std::nullopt); }

void AnalyticsSDKBase::OnLevelStart(const std::string& idx) {
  CustomEvent("LevelStart", std::vector<CustomEventArgs>{{"level", idx}});
}

void AnalyticsSDKBase::OnLevelCompleted(const std::string& idx, int score) {
  // The level index travels as text, while the score is widened to a 64-bit integer by the
  // CustomEventArgs constructor.
  CustomEvent("LevelCompleted", std::vector<CustomEventArgs>{{"level", idx}, {"score", score}});
}

void AnalyticsSDKBase::OnLevelFailed(const std::string& idx) {
  CustomEvent("LevelFailed", std::vector<CustomEventArgs>{{"level", idx}});
}

void AnalyticsSDKBase::OnAdBegin(const std::string& adScene, const std::string& reason, const std::string& adSDKName) {
  CustomEvent("ad_begin",
              std::vector<CustomEventArgs>{{"ad_scene", adScene}, {"ad_reason", reason}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
  CustomEvent("ad_finished", std::vector<CustomEventArgs>{{"ad_scene", adScene}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdFailed(const std::string& adScene, const std::string& failedReason,
                                  const std::string& adSDKName) {
  CustomEvent("ad_failed", std::vector<CustomEventArgs>{
                               {"ad_scene", adScene}, {"failed_reason", failedReason}, {"ad_sdk", adSDKName}});
}

void AnalyticsSDKBase::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
  CustomEvent("ad_click", std::vector<CustomEventArgs>{{"ad_scene", adScene}, {"ad_sdk", sdkName}});
}

// The two finish reports carry no parameters, so the event name alone tells a rewarded video (adv)
// from an interstitial (adi).
void AnalyticsSDKBase::OnRewardAdFinished() { CustomEvent("adv_show_success", std::nullopt); }

void AnalyticsSDKBase::OnIntersitialAdFinished() { CustomEvent("adi_show_success", std::nullopt); }

void AnalyticsSDKBase::OnShopOpened() { CustomEvent("shop_open", std::nullopt); }

void AnalyticsSDKBase::OnUnlockItem(const std::string& itemID) {
  CustomEvent("unlock_item", std::vector<CustomEventArgs>{{"itme_id", itemID}});
}

void AnalyticsSDKBase::GetMainHomeTimeReward(int rewardID) { CustomEvent("click_mainhome_reward_ad", std::nullopt); }

void AnalyticsSDKBase::GetWinGameReward(int rewardID) { CustomEvent("click_win_game_reward_ad", std::nullopt); }

void AnalyticsSDKBase::OnLevelUp(int level) {
  CustomEvent("level_up", std::vector<CustomEventArgs>{{"level", level}});
}

void AnalyticsSDKBase::OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem) {
  // The ObjItem goes in as a record, not as text; an adapter that needs text gets only the class
  // name from ToText.
  CustomEvent("upgrade", std::vector<CustomEventArgs>{{"upgrade item", upgradeItem}, {"spend item", spendItem}});
}

std::optional<EventArgsDictionary> AnalyticsSDKBase::GetEventArgsDictionary(const EventArgs& args) {
  if (!args) return std::nullopt;
  EventArgsDictionary dictionary;
  for (const CustomEventArgs& arg : *args) {
    // Parameters without a key are skipped before the duplicate check, so several of them do not
    // throw. Keys "a", "", "b" give the entries a and b.
    if (arg.m_evtKey.empty()) continue;
    // A linear search keeps the entries in the order given, which a sorted map would not. Keys
    // "a", "b", "a" throw at the third parameter, and nothing is returned.
    for (const auto& entry : dictionary)
      if (entry.first == arg.m_evtKey)
        throw std::invalid_argument("An event parameter with the key '" + arg.m_evtKey + "' is given twice");
    dictionary.emplace_back(arg.m_evtKey, arg.m_evtValue);
  }
  return dictionary;
}

std::string AnalyticsSDKBase::MakeOrderID(const std::string& prefix) {
  // With prefix "10001", time stamp 5000 and random number 7 this gives "10001-5000-7"; the last
  // part is not padded. It makes two orders with the same time stamp likely to differ.
  return KV::Format("{0}-{1}-{2}", prefix, KV::TimeHelper::GetTimeStamp(), engine::Random::Range(0, 100));
}

std::string AnalyticsSDKBase::GetOrderID() { return MakeOrderID("10001"); }

void AnalyticsSDKBase::OnPurchaseSuccess(const std::string& orderID) {
  CustomEvent("purchase_succeed", std::vector<CustomEventArgs>{{"order_id", orderID}});
}
