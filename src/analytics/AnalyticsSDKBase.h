#pragma once
// The base of an analytics adapter, one per outside service. Every report has a default that sends
// a custom event of a fixed name with its parameters (key first, in the order given) through the
// adapter's CustomEvent; an adapter overrides what its service really receives.
//
// Adapters are made through Create<T>(), which runs the adapter's Init (where its service starts
// and m_sdkID is set) and logs the addition: a constructor cannot call the derived Init.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analytics/CustomEventArgs.h"
#include "runtime/log/Debugger.h"

class ObjItem;

// Parameters by key, in order; keys are neither empty nor repeated.
using EventArgsDictionary = std::vector<std::pair<std::string, EventArgValue>>;

class AnalyticsSDKBase {
 public:
  virtual ~AnalyticsSDKBase() = default;

  template <class T>
  static std::unique_ptr<T> Create() {
    auto sdk = std::make_unique<T>();
    sdk->m_sdkID.clear();
    sdk->Init();
    KV::Debugger::LogDebug("[Kolvi] 添加数据分析SDK：{0}, SDK ID：{1}", sdk->TypeName(), sdk->m_sdkID);
    return sdk;
  }

  // The adapter's class name, for log lines.
  virtual std::string TypeName() const = 0;
  const std::string& sdkID() const { return m_sdkID; }

  virtual void Init() = 0;
  virtual void SetAccount(const std::string& accountID, const std::string& accountName, const std::string& serverName,
                          const std::string& loginPlatform) {}
  virtual void OnGameStart();
  virtual void OnLevelStart(const std::string& idx);
  virtual void OnLevelCompleted(const std::string& idx, int score);
  virtual void OnLevelFailed(const std::string& idx);
  virtual void OnAdBegin(const std::string& adScene, const std::string& reason, const std::string& adSDKName);
  virtual void OnAdFinished(const std::string& adScene, const std::string& adSDKName);
  virtual void OnAdFailed(const std::string& adScene, const std::string& failedReason, const std::string& adSDKName);
  virtual void OnAdClicked(const std::string& adScene, const std::string& sdkName);
  virtual void OnRewardAdFinished();
  virtual void OnIntersitialAdFinished();
  virtual void OnShopOpened();
  virtual void OnUnlockItem(const std::string& itemID);
  virtual void GetMainHomeTimeReward(int rewardID);
  virtual void GetWinGameReward(int rewardID);
  virtual void OnLevelUp(int level);
  virtual void OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem);
  virtual void CustomEvent(const std::string& eventID, const EventArgs& args) = 0;
  // Absent for absent parameters; a repeated key throws std::invalid_argument.
  virtual std::optional<EventArgsDictionary> GetEventArgsDictionary(const EventArgs& args);
  // "10001-{milliseconds since 1970 UTC}-{0..99}".
  virtual std::string GetOrderID();
  virtual void OnRequestPurchase(const std::string& orderID, const std::string& iapId, double currencyAmount,
                                 const std::string& currencyType, double virtualCurrencyAmount,
                                 const std::string& paymentType) {}
  virtual void OnPurchaseSuccess(const std::string& orderID);

 protected:
  // "{prefix}-{time stamp}-{random 0..99}", the shape of every order ID.
  static std::string MakeOrderID(const std::string& prefix);

  std::string m_sdkID;
};
