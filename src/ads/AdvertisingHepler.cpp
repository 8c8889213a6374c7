/*
 * Builds the ad network table from stored settings on the first SDKDatas() call and keeps it in a
 * static optional, which a world reset empties so that the next call reads the settings again.
 * GetPlatformData searches that same table, so its pointer, like SDKDatas()'s reference, is valid
 * only until the reset.
 */
#include "ads/AdvertisingHepler.h"

#include <optional>

#include "platform/loop/World.h"
#include "platform/storage/settings/Settings.h"

namespace {

std::optional<std::vector<AdPlatformData>>& Datas() {
  static std::optional<std::vector<AdPlatformData>> datas;
  // A static initialiser runs once, so repeated Datas() calls do not register further reset hooks.
  static const bool registered = [] {
    // A new world is a new run, with settings of its own.
    engine::RegisterWorldReset([] { Datas().reset(); });
    return true;
  }();
  (void)registered;
  return datas;
}

}  // namespace

const std::vector<AdPlatformData>& AdvertisingHepler::SDKDatas() {
  auto& datas = Datas();
  if (!datas) {
    AdPlatformData anyThink;
    anyThink.m_platform = ADPlatform::AnyThink;
    anyThink.m_appKey = engine::Settings::GetString(kAnyThinkAppKey);
    anyThink.m_appID = engine::Settings::GetString(kAnyThinkAppID);
    anyThink.m_rewardAdID = engine::Settings::GetString(kAnyThinkRewardAdID);
    anyThink.m_interstitialAdID = engine::Settings::GetString(kAnyThinkInterstitialAdID);
    datas = std::vector<AdPlatformData>{anyThink};
  }
  return *datas;
}

const AdPlatformData* AdvertisingHepler::GetPlatformData(ADPlatform platform) {
  for (const AdPlatformData& data : SDKDatas())
    if (data.m_platform == platform) return &data;
  return nullptr;
}
