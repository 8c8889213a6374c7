#pragma once
// The game's one reporting point for analytics. Each report is logged and fanned out, in a fixed
// order, to the adapters of the outside services: TalkingData, GameAnalytics, Adjust, Facebook.
// The adapters are made (and their services started) when the manager object is created.
//
// Level reports carry the level's index and reach the services only for indexes 1 to 50: 0 or
// less means the game was not entered through the start scene, above 50 is past what the reports
// are laid out for.
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsSDKBase.h"
#include "analytics/CustomEventArgs.h"
#include "runtime/singleton/MonoSingleton.h"

class AnalyticsSDKManager : public KV::MonoSingleton<AnalyticsSDKManager> {
 public:
  static constexpr int kMaxReportedLevel = 50;

  std::string TypeName() const override { return "AnalyticsSDKManager"; }
  void Awake() override;

  void Init();
  void SetAccount(const std::string& accountID, const std::string& accountName, const std::string& serverName,
                  const std::string& loginPlatform);
  void GameStart();
  void LevelStart(int idx);
  void LevelComplete(int idx, int score);
  void LevelFail(int idx);
  void AdBegin(const std::string& adScene);
  void AdSuccess(const std::string& adScene);
  void AdFail(const std::string& adScene);
  void AdClick(const std::string& adScene);
  void ShopOpen();
  // Dropped without a word when eventID is empty.
  void CustomEvent(const std::string& eventID, const EventArgs& args);

  // "参数名:{0}  参数：{1}    " per parameter, all joined; "" for absent parameters.
  static std::string EventArgsToString(const EventArgs& args);

  // The adapters, in reporting order.
  std::vector<std::unique_ptr<AnalyticsSDKBase>> m_sdks;

 private:
  // Logs why and returns false for an index outside 1..kMaxReportedLevel.
  static bool CheckLevel(const char* operation, int idx);
};
