#pragma once
// The Facebook adapter: it initialises the SDK with the app ID of the stored setting
// "FacebookAppId" (empty unless set) and records app activations; no report reaches Facebook.
#include <string>

#include "analytics/AnalyticsSDKBase.h"

class FacebookSDK : public AnalyticsSDKBase {
 public:
  static constexpr const char* kAppIdSetting = "FacebookAppId";

  std::string TypeName() const override { return "FacebookSDK"; }
  void Init() override;
  void OnInitComplete();
  void CustomEvent(const std::string& eventID, const EventArgs& args) override {}
};
