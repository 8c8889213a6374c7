/*
 * Records game analytics calls as named journal entries and keeps two pieces of data besides: the
 * player profile, in memory, and a device identifier, in the stored settings. A full profile must
 * be set before its level can be changed alone. The mission, charge, reward and item methods only
 * write their arguments; they depend neither on Start nor on the profile.
 */
#include "platform/device/TalkingDataClient.h"

#include <cstdio>
#include <random>

#include "platform/storage/settings/Settings.h"

namespace engine {

namespace {

// Both enums are written by name through ToString. The braces hold pairs that each begin with a
// string, which the JSON library turns into an object rather than an array.
nlohmann::json ProfileJson(const TalkingDataProfile& p) {
  return {{"accountId", p.accountId}, {"type", ToString(p.type)}, {"name", p.name},         {"age", p.age},
          {"level", p.level},         {"gender", ToString(p.gender)}, {"gameServer", p.gameServer}};
}

// Not the game's seeded generator: an identifier must not shift the game's random sequence.
std::string NewDeviceId() {
  std::random_device device;
  std::string id;
  // Four draws of eight digits each give the 32 digits of the identifier.
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminating zero. The padding in the format keeps the length fixed: a
    // draw of 255 becomes "000000ff", not "ff".
    char part[9];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
    id += part;
  }
  return id;
}

}  // namespace

// As with the gender overload below, a value outside the enum gives an empty string, so the
// journal entry still has its field.
std::string_view ToString(TalkingDataProfileType type) {
  switch (type) {
    case TalkingDataProfileType::ANONYMOUS: return "ANONYMOUS";
    case TalkingDataProfileType::REGISTERED: return "REGISTERED";
    case TalkingDataProfileType::SINA_WEIBO: return "SINA_WEIBO";
    case TalkingDataProfileType::QQ: return "QQ";
    case TalkingDataProfileType::QQ_WEIBO: return "QQ_WEIBO";
    case TalkingDataProfileType::ND91: return "ND91";
    case TalkingDataProfileType::WECHAT: return "WECHAT";
  }
  return "";
}

std::string_view ToString(TalkingDataGender gender) {
  switch (gender) {
    case TalkingDataGender::UNKNOW: return "UNKNOW";
    case TalkingDataGender::MALE: return "MALE";
    case TalkingDataGender::FEMALE: return "FEMALE";
  }
  return "";
}

TalkingDataClient& TalkingDataClient::Get() { return World::Current().GetSystem<TalkingDataClient>(); }

void TalkingDataClient::Start(const std::string& appId, const std::string& channel) {
  // Only started() reads this flag. A second Start leaves it set and writes another entry.
  started_ = true;
  journal_.Write("Start", {{"appId", appId}, {"channel", channel}});
}

std::string TalkingDataClient::GetDeviceId() {
  // An unset identifier reads as empty, and that alone triggers making one. Storing it before
  // returning is what makes the next call give the same text; if the setting is cleared, the next
  // call makes a different identifier.
  std::string id = Settings::GetString(kDeviceIdSetting);
  if (id.empty()) {
    id = NewDeviceId();
    Settings::SetString(kDeviceIdSetting, id);
  }
  return id;
}

void TalkingDataClient::SetProfile(const TalkingDataProfile& profile) {
  // The whole profile is replaced, level included: after SetProfileLevel(7), a SetProfile whose
  // level was left at its default puts it back to 0.
  profile_ = profile;
  journal_.Write("SetProfile", ProfileJson(profile));
}

void TalkingDataClient::SetProfileLevel(int level) {
  // Without a profile there is no level to change and no account to name, so the call leaves no
  // entry either.
  if (!profile_) return;
  profile_->level = level;
  journal_.Write("SetProfileLevel", {{"accountId", profile_->accountId}, {"level", level}});
}

void TalkingDataClient::OnMissionBegin(const std::string& mission) {
  journal_.Write("OnMissionBegin", {{"mission", mission}});
}

void TalkingDataClient::OnMissionCompleted(const std::string& mission) {
  journal_.Write("OnMissionCompleted", {{"mission", mission}});
}

void TalkingDataClient::OnMissionFailed(const std::string& mission, const std::string& cause) {
  journal_.Write("OnMissionFailed", {{"mission", mission}, {"cause", cause}});
}

// The order ID is the only link between a request and its success: OnChargeSuccess repeats no
// amounts, so a reader of the journal finds them in the request entry with the same ID. Neither
// method checks that the other was called.
void TalkingDataClient::OnChargeRequest(const std::string& orderId, const std::string& iapId, double currencyAmount,
                                        const std::string& currencyType, double virtualCurrencyAmount,
                                        const std::string& paymentType) {
  journal_.Write("OnChargeRequest", {{"orderId", orderId},
                                     {"iapId", iapId},
                                     {"currencyAmount", currencyAmount},
                                     {"currencyType", currencyType},
                                     {"virtualCurrencyAmount", virtualCurrencyAmount},
                                     {"paymentType", paymentType}});
}

void TalkingDataClient::OnChargeSuccess(const std::string& orderId) {
  journal_.Write("OnChargeSuccess", {{"orderId", orderId}});
}

void TalkingDataClient::OnReward(double amount, const std::string& reason) {
  journal_.Write("OnReward", {{"amount", amount}, {"reason", reason}});
}

void TalkingDataClient::OnItemPurchase(const std::string& item, int number, double price) {
  journal_.Write("OnItemPurchase", {{"item", item}, {"number", number}, {"price", price}});
}

void TalkingDataClient::OnItemUse(const std::string& item, int number) {
  journal_.Write("OnItemUse", {{"item", item}, {"number", number}});
}

}  // namespace engine
