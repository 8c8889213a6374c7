#pragma once
// The settings of the known ad networks: one entry, for AnyThink, whose app key, app ID and
// placement IDs are stored settings ("AnyThinkAppKey", "AnyThinkAppID", "AnyThinkRewardAdID",
// "AnyThinkInterstitialAdID"; empty unless set). Filled once per run, on first use.
#include <vector>

#include "ads/AdPlatformData.h"

class AdvertisingHepler {
 public:
  static constexpr const char* kAnyThinkAppKey = "AnyThinkAppKey";
  static constexpr const char* kAnyThinkAppID = "AnyThinkAppID";
  static constexpr const char* kAnyThinkRewardAdID = "AnyThinkRewardAdID";
  static constexpr const char* kAnyThinkInterstitialAdID = "AnyThinkInterstitialAdID";

  static const std::vector<AdPlatformData>& SDKDatas();
  // The first entry for `platform`, or nullptr.
  static const AdPlatformData* GetPlatformData(ADPlatform platform);
};
