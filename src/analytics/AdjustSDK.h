#pragma once
// The Adjust adapter: it only starts the SDK, with the app token of the stored setting
// "AdjustAppToken" (empty unless set), unless the scene's own Adjust object starts it itself.
#include <string>

#include "analytics/AnalyticsSDKBase.h"

class AdjustSDK : public AnalyticsSDKBase {
 public:
  static constexpr const char* kAppTokenSetting = "AdjustAppToken";

  std::string TypeName() const override { return "AdjustSDK"; }
  void Init() override;
  void CustomEvent(const std::string& eventID, const EventArgs& args) override {}
};
