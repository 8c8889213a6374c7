/*
 * Reports accounts, levels, purchases and item use to the TalkingData client, logging most of them
 * on the way. Init must come first, since it starts the client. SetAccount then stores the account
 * ID, which prefixes order IDs, and the profile, without which level-ups are dropped. The methods
 * from AdBegin to the end of the file only write log lines and send nothing to the client.
 */
#include "analytics/TalkingDataSDK.h"

#include "platform/storage/settings/Settings.h"
#include "runtime/log/Debugger.h"

using KV::Debugger;

void TalkingDataSDK::Init() {
  // The ID and channel are stored first because Start takes them from the fields.
  m_sdkID = engine::Settings::GetString(kAppIdSetting);
  m_channel = kChannel;
  Client().Start(m_sdkID, m_channel);
}

void TalkingDataSDK::SetAccount(const std::string& accountID, const std::string& accountName,
                                const std::string& serverName, const std::string& loginPlatform) {
  // A player without an account ID is identified by the device, so the profile and later order IDs
  // use the device ID instead.
  m_accountID = accountID.empty() ? Client().GetDeviceId() : accountID;
  engine::TalkingDataProfile profile;
  profile.accountId = m_accountID;
  // The platform name must match exactly, including case; text that matches neither name, empty
  // text included, counts as REGISTERED.
  if (loginPlatform == "Wechat") {
    profile.type = engine::TalkingDataProfileType::WECHAT;
  } else if (loginPlatform == "FaceBook") {
    profile.type = engine::TalkingDataProfileType::QQ;
  } else {
    profile.type = engine::TalkingDataProfileType::REGISTERED;
  }
  profile.name = accountName;
  profile.age = 0;
  // Each SetAccount reports level 0, even for a player whose level was sent before; the next
  // OnLevelUp brings it up to date.
  profile.level = 0;
  profile.gender = engine::TalkingDataGender::UNKNOW;
  profile.gameServer = serverName;
  Client().SetProfile(profile);
  // The stored copy also marks that a profile was sent, which OnLevelUp checks.
  m_account = profile;
  Debugger::Log("[TalkingData] 统计玩家帐户!! ID={0} Type={1} Name={2} Age={3} Level={4} Gender={5}> ServerName={6}",
                m_accountID, ToString(profile.type), accountName, 0, 0, "UNKNOW", serverName);
}

void TalkingDataSDK::OnLevelStart(const std::string& level) {
  Debugger::LogDebug("<color=#FF0000> [TalkingData] 关卡开始!! eventID:{0} 关卡:{1} </color>", "关卡开始", level);
  // Levels are reported as missions under their bare index, the same client call that MissionBegin
  // makes. A mission named "3" would thus be counted together with level 3.
  Client().OnMissionBegin(level);
}

void TalkingDataSDK::OnLevelCompleted(const std::string& level, int score) {
  Debugger::LogDebug("<color=#FF0000> [TalkingData] 关卡完成!! eventID:{0} 关卡:{1}  分数：{2} </color>", "关卡完成", level,
                     score);
  // The score appears only in the log line above; the client hears just that the level was
  // completed.
  Client().OnMissionCompleted(level);
}

void TalkingDataSDK::OnLevelFailed(const std::string& level) {
  Debugger::LogDebug("<color=#FF0000> [TalkingData] 关卡失败!! eventID:{0} 关卡:{1}</color>", "关卡失败", level);
  // A level report has no cause to pass on, so a fixed text stands in; MissionFailed sends the
  // caller's cause.
  Client().OnMissionFailed(level, "failed");
}

void TalkingDataSDK::OnLevelUp(int level) {
  // Before SetAccount there is no profile to update, so the level is dropped, not kept for later.
  if (!m_account) return;
  m_account->level = level;
  Client().SetProfileLevel(level);
}

// Uses the account ID where the base uses "10001": account "p42" at time stamp 5000 with random
// number 7 gives "p42-5000-7".
std::string TalkingDataSDK::GetOrderID() { return MakeOrderID(m_accountID); }

void TalkingDataSDK::OnRequestPurchase(const std::string& orderID, const std::string& iapId, double currencyAmount,
                                       const std::string& currencyType, double virtualCurrencyAmount,
                                       const std::string& paymentType) {
  const std::string newOrderID = GetOrderID();
  Debugger::Log("[TalkingData] 充值请求!! 订单号:{0} 购买内容:{1} 支付金额:{2} 金额类型:{3} 充值数量:{4} 支付渠道:{5}", newOrderID,
                iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
  Client().OnChargeRequest(newOrderID, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
}

void TalkingDataSDK::OnPurchaseSuccess(const std::string& orderID) {
  Debugger::Log("[TalkingData] 充值成功!! 订单号:{0}", orderID);
  // The client receives the order ID exactly as given, so the caller must pass the one under which
  // the charge was requested.
  Client().OnChargeSuccess(orderID);
}

// For virtual currency given to the player rather than bought; the reason is passed to the client
// as free text.
void TalkingDataSDK::Reward(double amount, const std::string& reason) {
  Debugger::Log("[TalkingData] 追踪获赠的虚拟币!! 数量:{0} 获赠原因:{1}", amount, reason);
  Client().OnReward(amount, reason);
}

void TalkingDataSDK::ItemPurchase(const std::string& item, int number, double unitPrice) {
  Debugger::Log("[TalkingData] 记录付费点!! 商品:{0} 商品数量:{1} 商品单价:{2}", item, number, unitPrice);
  // Takes the price of one unit, not the total: 3 items at 2.5 each are passed as 3 and 2.5.
  Client().OnItemPurchase(item, number, unitPrice);
}

void TalkingDataSDK::ItemUse(const std::string& item, int number) {
  Debugger::Log("[TalkingData] 消耗物品或服务等!! 商品:{0} 商品数量:{1}", item, number);
  // The counterpart of ItemPurchase; use the same item name in both so that the reports refer to
  // one item.
  Client().OnItemUse(item, number);
}

void TalkingDataSDK::MissionBegin(const std::string& mission) {
  Debugger::Log("[TalkingData] 接受或进入!! 任务ID:{0}", mission);
  Client().OnMissionBegin(mission);
}

void TalkingDataSDK::MissionCompleted(const std::string& mission) {
  Debugger::Log("[TalkingData] 任务完成!! 任务ID:{0}", mission);
  Client().OnMissionCompleted(mission);
}

void TalkingDataSDK::MissionFailed(const std::string& mission, const std::string& cause) {
  Debugger::Log("[TalkingData] 任务失败!! 任务ID:{0} 失败原因:{1}", mission, cause);
  // The mission text should be the one given to MissionBegin, as it is the only link between the
  // two reports.
  Client().OnMissionFailed(mission, cause);
}

// A method of its own, not an override of the base's OnAdBegin. The event ID in the log line is a
// fixed label.
void TalkingDataSDK::AdBegin(const std::string& adScene, const std::string& reason) {
  Debugger::Log("[TalkingData] 点击广告!! eventID:{0} reason:{1}", "点击广告 AdBegin", reason);
}

void TalkingDataSDK::AdFinished(const std::string& result) {
  Debugger::Log("[TalkingData] 广告结束!! eventID:{0} result:{1}", "观看广告结束", result);
}

void TalkingDataSDK::ShareBegin() { Debugger::Log("[TalkingData] 点击分享!! eventID:{0}", "点击分享"); }

// The log text announces a success whatever the state says; the actual result is in the state
// argument.
void TalkingDataSDK::ShareFinished(const std::string& state, const std::string& platform) {
  Debugger::Log("[TalkingData] 分享成功!! eventID:{0} 分享结果:{1} 分享平台:{2}", "分享成功", state, platform);
}

// The label limits this to items other than game currency; currency given to the player goes
// through Reward, which does reach the client.
void TalkingDataSDK::GameItemReceived(const std::string& item, int number, const std::string& reason) {
  Debugger::Log("[TalkingData] 获得道具!! eventID:{0} 道具:{1} 获得数量:{2} 获得原因:{3}", "获得道具（不包括游戏代币）", item, number,
                reason);
}

void TalkingDataSDK::GameItemUsed(const std::string& item, int number, const std::string& reason) {
  Debugger::Log("[TalkingData] 消费道具!! eventID:{0} 道具:{1} 消耗数量:{2} 消耗原因:{3} ", "消费道具（不包括游戏代币）", item, number,
                reason);
}

void TalkingDataSDK::CharNamed(const std::string& name) {
  Debugger::Log("[TalkingData] 玩家起名!! eventID:{0} 玩家名:{1}", "玩家起名", name);
}

// Logged under a different label from CharNamed, so a first naming and a later change can be told
// apart; the old name is not recorded.
void TalkingDataSDK::CharRenamed(const std::string& name) {
  Debugger::Log("[TalkingData] 玩家改名!! eventID:{0} 玩家名:{1}", "玩家改名", name);
}
