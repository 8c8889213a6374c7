#pragma once
// The base of an ad network adapter (none is built in): it looks up the network's settings and
// serves the provider interface through its two show operations.
#include <optional>
#include <string>

#include "ads/ADPlatform.h"
#include "ads/AdPlatformData.h"
#include "ads/IAdvertiseSDK.h"

class ADPlatformBase : public IAdvertiseSDK {
 public:
  // Logs an error when the network has no settings.
  explicit ADPlatformBase(ADPlatform platform);

  virtual bool CanShowRewardVideo() { return true; }
  virtual bool CanShowInterstitial() { return true; }

  // The platform of the settings; None without settings.
  ADPlatform Platform() const { return m_platfromData ? m_platfromData->m_platform : ADPlatform::None; }
  const std::optional<AdPlatformData>& platformData() const { return m_platfromData; }

 protected:
  std::optional<AdPlatformData> m_platfromData;
};
