#pragma once
// The game's one entry point for ads: a rewarded video or an interstitial, one request at a time,
// handed to the registered provider, with its steps reported to analytics. The outcome reaches the
// requester in the first per-frame update after the provider finished, never inside the provider's
// call; the request is back to idle before the requester hears of it, so the requester may ask for
// the next ad from inside its callback.
//
// A request made while no provider is registered is recorded but never plays and never calls back.
// A provider that never calls back keeps its request in flight for good.
#include <memory>
#include <string>

#include "ads/AdvertiseData.h"
#include "ads/IAdvertiseSDK.h"
#include "runtime/singleton/MonoSingleton.h"

class Advertising : public KV::MonoSingleton<Advertising> {
 public:
  std::string TypeName() const override { return "Advertising"; }

  // Nothing to set up; the call makes the service exist.
  void Init() {}
  void SetSDK(std::shared_ptr<IAdvertiseSDK> sdk);
  void ShowRewardVideo(const std::string& position, AdvertiseData::ResultCallBack callBack);
  void ShowInterstitial(const std::string& position, AdvertiseData::CallBack callBack);
  // The provider's callback for both kinds; ignored while no request is in flight.
  void OnRewardVideoFinished(bool watched);

  void Update() override;

  const IAdvertiseSDK* sdk() const { return m_ad.get(); }
  const AdvertiseData& adData() const { return m_adData; }

 private:
  // True (and logged) when a request is in flight, so a new one must be refused.
  bool RefuseWhilePlaying() const;

  std::shared_ptr<IAdvertiseSDK> m_ad;
  AdvertiseData m_adData;
};
