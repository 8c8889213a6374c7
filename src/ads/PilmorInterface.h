#pragma once
// The publisher's ad and event interface, registered as the ad provider at start-up. It has no ad
// network behind it: every request completes at once as watched, after a placeholder is put on
// the device's ad screen; events are only logged.
#include <string>

#include "ads/IAdvertiseSDK.h"

class PilmorInterface : public IAdvertiseSDK {
 public:
  // Makes the interface and registers it with Advertising as the provider.
  static void Init();
  // Logs the event's sort, type and placement; sends nothing.
  static void PilmorEvent(const std::string& sort, const std::string& type, const std::string& placement);

  void ShowRewardVideo(ResultCallBack callBack, const std::string& position) override;
  void ShowInterstitial(CallBack callBack, const std::string& position) override;
  std::string ToString() const override { return "PilmorInterface"; }
};
