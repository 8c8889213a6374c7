#pragma once
// The GameAnalytics adapter: progression events for the game start and the level reports, ad
// events for the ad steps. Its keys are the GameAnalytics client's own settings, not held here.
#include <string>

#include "analytics/AnalyticsSDKBase.h"

class GASDK : public AnalyticsSDKBase {
 public:
  std::string TypeName() const override { return "GASDK"; }
  void Init() override;
  void SetAccount(const std::string& accountID, const std::string& accountName, const std::string& serverName,
                  const std::string& loginPlatform) override;
  void OnGameStart() override;
  void OnLevelStart(const std::string& idx) override;
  void OnLevelCompleted(const std::string& idx, int score) override;
  void OnLevelFailed(const std::string& idx) override;
  // Every ad step is reported as a rewarded video, whatever the kind of the ad.
  void OnAdClicked(const std::string& adScene, const std::string& sdkName) override;
  void OnAdBegin(const std::string& adScene, const std::string& reason, const std::string& adSDKName) override;
  void OnAdFinished(const std::string& adScene, const std::string& adSDKName) override;
  void OnAdFailed(const std::string& adScene, const std::string& failedReason, const std::string& adSDKName) override;
  void OnLevelUp(int level) override {}
  void OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem) override {}
  void CustomEvent(const std::string& eventID, const EventArgs& args) override {}
};
