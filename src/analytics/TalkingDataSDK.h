#pragma once
// The TalkingData adapter: the player profile on SetAccount, missions for the level reports, and
// purchases; its app ID is the stored setting "TalkingDataAppId" (empty unless set).
#include <optional>
#include <string>

#include "analytics/AnalyticsSDKBase.h"
#include "platform/device/TalkingDataClient.h"

class TalkingDataSDK : public AnalyticsSDKBase {
 public:
  static constexpr const char* kAppIdSetting = "TalkingDataAppId";
  static constexpr const char* kChannel = "Android";

  std::string m_channel;
  std::optional<engine::TalkingDataProfile> m_account;
  std::string m_accountID;

  std::string TypeName() const override { return "TalkingDataSDK"; }
  void Init() override;
  void SetAccount(const std::string& accountID, const std::string& accountName, const std::string& serverName,
                  const std::string& loginPlatform) override;
  void OnLevelStart(const std::string& level) override;
  void OnLevelCompleted(const std::string& level, int score) override;
  void OnLevelFailed(const std::string& level) override;
  void OnLevelUp(int level) override;
  // Like the base, with the account ID in place of the fixed prefix.
  std::string GetOrderID() override;
  // Sends a new order ID of its own; the given one is not used.
  void OnRequestPurchase(const std::string& orderID, const std::string& iapId, double currencyAmount,
                         const std::string& currencyType, double virtualCurrencyAmount,
                         const std::string& paymentType) override;
  void OnPurchaseSuccess(const std::string& orderID) override;
  void CustomEvent(const std::string& eventID, const EventArgs& args) override {}
  void OnRewardAdFinished() override {}
  void OnIntersitialAdFinished() override {}
  void OnShopOpened() override {}
  void GetMainHomeTimeReward(int rewardID) override {}
  void GetWinGameReward(int rewardID) override {}

  // Direct operations that no report reaches.
  void Reward(double amount, const std::string& reason);
  void ItemPurchase(const std::string& item, int number, double unitPrice);
  void ItemUse(const std::string& item, int number);
  void MissionBegin(const std::string& mission);
  void MissionCompleted(const std::string& mission);
  void MissionFailed(const std::string& mission, const std::string& cause);
  void AdBegin(const std::string& adScene, const std::string& reason);
  void AdFinished(const std::string& result);
  void ShareBegin();
  void ShareFinished(const std::string& state, const std::string& platform);
  void GameItemReceived(const std::string& item, int number, const std::string& reason);
  void GameItemUsed(const std::string& item, int number, const std::string& reason);
  void CharNamed(const std::string& name);
  void CharRenamed(const std::string& name);

 private:
  static engine::TalkingDataClient& Client() { return engine::TalkingDataClient::Get(); }
};
