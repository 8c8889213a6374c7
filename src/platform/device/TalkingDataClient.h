#pragma once
// The TalkingData game analytics client: what the game's TalkingData adapter calls. Headless it
// sends nothing anywhere; every call is recorded in its journal ("analytics/talkingdata.jsonl").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/AnalyticsJournal.h"
#include "platform/loop/World.h"

namespace engine {

enum class TalkingDataProfileType { ANONYMOUS = 0, REGISTERED = 1, SINA_WEIBO = 2, QQ = 3, QQ_WEIBO = 4, ND91 = 5, WECHAT = 6 };
enum class TalkingDataGender { UNKNOW = 0, MALE = 1, FEMALE = 2 };

std::string_view ToString(TalkingDataProfileType type);
std::string_view ToString(TalkingDataGender gender);

// A player profile as the service keeps it.
struct TalkingDataProfile {
  std::string accountId;
  TalkingDataProfileType type = TalkingDataProfileType::ANONYMOUS;
  std::string name;
  int age = 0;
  int level = 0;
  TalkingDataGender gender = TalkingDataGender::UNKNOW;
  std::string gameServer;
};

class TalkingDataClient final : public System {
 public:
  static constexpr const char* kService = "talkingdata";
  // The stored setting that keeps this device's identifier across runs.
  static constexpr const char* kDeviceIdSetting = "TalkingDataDeviceId";

  TalkingDataClient() : journal_(kService) {}
  // The current world's client.
  static TalkingDataClient& Get();

  void Start(const std::string& appId, const std::string& channel);
  bool started() const { return started_; }
  // This device's identifier: 32 hexadecimal digits, made on first use and kept in the settings.
  std::string GetDeviceId();

  // Makes or replaces the player profile.
  void SetProfile(const TalkingDataProfile& profile);
  void SetProfileLevel(int level);
  const std::optional<TalkingDataProfile>& profile() const { return profile_; }

  void OnMissionBegin(const std::string& mission);
  void OnMissionCompleted(const std::string& mission);
  void OnMissionFailed(const std::string& mission, const std::string& cause);

  void OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                       const std::string& currencyType, double virtualCurrencyAmount, const std::string& paymentType);
  void OnChargeSuccess(const std::string& orderId);
  void OnReward(double amount, const std::string& reason);
  void OnItemPurchase(const std::string& item, int number, double price);
  void OnItemUse(const std::string& item, int number);

  const AnalyticsJournal& journal() const { return journal_; }

 private:
  AnalyticsJournal journal_;
  bool started_ = false;
  std::optional<TalkingDataProfile> profile_;
};

}  // namespace engine
