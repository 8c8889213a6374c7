/*
 * Owns the analytics adapters and passes every report to each of them in turn. Awake fills the
 * list, and a report made before that reaches no adapter. Each report is logged first, so the log
 * also shows level reports that CheckLevel then holds back. What a service really receives is
 * decided by the adapter's overrides.
 */
#include "analytics/AnalyticsSDKManager.h"

#include "analytics/AdjustSDK.h"
#include "analytics/FacebookSDK.h"
#include "analytics/GASDK.h"
#include "analytics/TalkingDataSDK.h"
#include "runtime/log/Debugger.h"
#include "runtime/util/Format.h"

void AnalyticsSDKManager::Awake() {
  // Emptied first, so that a second Awake replaces the adapters instead of doubling every report.
  m_sdks.clear();
  // The order here is the order in which services start and later receive reports.
  m_sdks.push_back(AnalyticsSDKBase::Create<TalkingDataSDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<GASDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<AdjustSDK>());
  m_sdks.push_back(AnalyticsSDKBase::Create<FacebookSDK>());
}

// Only logs: the adapters already exist, because Awake made them.
void AnalyticsSDKManager::Init() { KV::Debugger::LogDebug("[Kolvi] AnalyticsSDKManager初始化"); }

void AnalyticsSDKManager::SetAccount(const std::string& accountID, const std::string& accountName,
                                     const std::string& serverName, const std::string& loginPlatform) {
  for (auto& sdk : m_sdks) sdk->SetAccount(accountID, accountName, serverName, loginPlatform);
}

void AnalyticsSDKManager::GameStart() {
  KV::Debugger::LogDebug("[Kolvi] 游戏开始!!");
  for (auto& sdk : m_sdks) sdk->OnGameStart();
}

// Shared gate of the three level reports; the operation name only serves the log line. Indexes 1
// and 50 pass, 0 and 51 are refused, each with its own message.
bool AnalyticsSDKManager::CheckLevel(const char* operation, int idx) {
  if (idx <= 0) {
    KV::Debugger::LogDebug("[Kolvi] {0} 没有通过StartGame进入游戏，不知道关卡索引", operation);
    return false;
  }
  if (idx > kMaxReportedLevel) {
    KV::Debugger::LogDebug("[Kolvi] {0} 关卡数据过多，超出统计范围", operation);
    return false;
  }
  return true;
}

void AnalyticsSDKManager::LevelStart(int idx) {
  KV::Debugger::LogDebug("[Kolvi] 进入关卡!! level idx = {0}", idx);
  if (!CheckLevel("LevelStart", idx)) return;
  // The adapters take the index as text, so level 7 is passed on as "7".
  for (auto& sdk : m_sdks) sdk->OnLevelStart(std::to_string(idx));
}

void AnalyticsSDKManager::LevelComplete(int idx, int score) {
  KV::Debugger::LogDebug("[Kolvi] 关卡胜利!! level idx = {0} score = {1}", idx, score);
  if (!CheckLevel("LevelComplete", idx)) return;
  for (auto& sdk : m_sdks) sdk->OnLevelCompleted(std::to_string(idx), score);
}

void AnalyticsSDKManager::LevelFail(int idx) {
  KV::Debugger::LogDebug("[Kolvi] 关卡失败!! level idx = {0}", idx);
  if (!CheckLevel("LevelFail", idx)) return;
  for (auto& sdk : m_sdks) sdk->OnLevelFailed(std::to_string(idx));
}

void AnalyticsSDKManager::AdBegin(const std::string& adScene) {
  KV::Debugger::LogDebug("[Kolvi] 开始播放广告 adScene = {0}", adScene);
  // Only the scene is known here, so the reason and the SDK name go out as empty text.
  for (auto& sdk : m_sdks) sdk->OnAdBegin(adScene, "", "");
}

void AnalyticsSDKManager::AdSuccess(const std::string& adScene) {
  KV::Debugger::LogDebug("[Kolvi] 广告播放结束 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdFinished(adScene, "");
}

void AnalyticsSDKManager::AdFail(const std::string& adScene) {
  KV::Debugger::LogDebug("[Kolvi] 广告播放失败 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdFailed(adScene, "", "");
}

void AnalyticsSDKManager::AdClick(const std::string& adScene) {
  KV::Debugger::LogDebug("[Kolvi] 点击广告详情页 adScene = {0}", adScene);
  for (auto& sdk : m_sdks) sdk->OnAdClicked(adScene, "");
}

void AnalyticsSDKManager::ShopOpen() {
  KV::Debugger::LogDebug("[Kolvi] 打开商城界面");
  for (auto& sdk : m_sdks) sdk->OnShopOpened();
}

void AnalyticsSDKManager::CustomEvent(const std::string& eventID, const EventArgs& args) {
  // Checked before logging, so a nameless event leaves no trace in the log either.
  if (eventID.empty()) return;
  KV::Debugger::LogDebug("[Kolvi] 自定义事件 事件名称 = {0}, 事件参数 = {1}", eventID, EventArgsToString(args));
  for (auto& sdk : m_sdks) sdk->CustomEvent(eventID, args);
}

std::string AnalyticsSDKManager::EventArgsToString(const EventArgs& args) {
  if (!args) return {};
  std::string text;
  // A parameter "level" with value 3 becomes "参数名:level  参数：3    "; the trailing spaces separate
  // it from the next one. An empty list gives the same empty text as an absent one.
  for (const CustomEventArgs& arg : *args) text += KV::Format("参数名:{0}  参数：{1}    ", arg.m_evtKey, ToText(arg.m_evtValue));
  return text;
}
