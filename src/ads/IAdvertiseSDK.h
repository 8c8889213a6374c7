#pragma once
// What an ad provider serves. The provider may call back inside the call or later; either way
// the ad service hands the outcome to the requester in a later frame.
#include <functional>
#include <string>

class IAdvertiseSDK {
 public:
  using ResultCallBack = std::function<void(bool watched)>;
  using CallBack = std::function<void()>;

  virtual ~IAdvertiseSDK() = default;
  // Shows a rewarded video, then calls back with true when it was watched to the end.
  virtual void ShowRewardVideo(ResultCallBack callBack, const std::string& position) = 0;
  // Shows an interstitial, then calls back.
  virtual void ShowInterstitial(CallBack callBack, const std::string& position) = 0;
  // How the provider names itself in log lines.
  virtual std::string ToString() const = 0;
};
