#pragma once
// The settings of one ad network: its keys and the placement IDs of the two ad kinds.
#include <string>

#include "ads/ADPlatform.h"

struct AdPlatformData {
  ADPlatform m_platform = ADPlatform::None;
  std::string m_appKey;
  std::string m_appID;
  std::string m_rewardAdID;
  std::string m_interstitialAdID;
};
