/*
 * Passes one ad request at a time to the provider and returns its outcome to the requester. A show
 * call stores the request, marks it playing and starts the provider; the provider's answer is
 * merely recorded in m_adData, and the next Update delivers it. The requester's callback therefore
 * runs from Update, not from inside the provider's call.
 */
#include "ads/Advertising.h"

#include <utility>

#include "analytics/AnalyticsSDKManager.h"
#include "platform/object/Ref.h"
#include "runtime/log/Debugger.h"

namespace {

// The analytics manager, unless the process is shutting down.
AnalyticsSDKManager* Analytics() { return AnalyticsSDKManager::Instance(); }

}  // namespace

void Advertising::SetSDK(std::shared_ptr<IAdvertiseSDK> sdk) {
  m_ad = std::move(sdk);
  KV::Debugger::Log("[Kolvi] 设置广告SDK：{0}", m_ad ? m_ad->ToString() : std::string());
}

bool Advertising::RefuseWhilePlaying() const {
  // A refused request is dropped with its callback, which is not run.
  if (!m_adData.isPlaying()) return false;
  KV::Debugger::LogDebug("[Kolvi] 当前已有广告正在播放 Position = {0}", m_adData.position());
  return true;
}

void Advertising::ShowRewardVideo(const std::string& position, AdvertiseData::ResultCallBack callBack) {
  if (RefuseWhilePlaying()) return;
  if (AnalyticsSDKManager* analytics = Analytics()) analytics->AdClick(position);
  m_adData.SetType(AdType::RewardVideo);
  m_adData.SetPosition(position);
  m_adData.SetResultCallBack(std::move(callBack));
  if (!m_ad) return;
  KV::Debugger::LogDebug("[Kolvi] 开始播放广告 Position = {0}", position);
  if (AnalyticsSDKManager* analytics = Analytics()) analytics->AdBegin(position);
  // Marked before the provider is called, because OnRewardVideoFinished ignores an answer that
  // comes while nothing is playing, and a provider may answer at once.
  m_adData.OnPlay();
  // The provider may answer after this service is gone with its scene objects.
  engine::Ref<Advertising> self(this);
  // A local share keeps the provider alive through the call even if SetSDK replaces m_ad
  // meanwhile.
  std::shared_ptr<IAdvertiseSDK> provider = m_ad;
  provider->ShowRewardVideo(
      [self](bool watched) {
        if (Advertising* ads = self.get()) ads->OnRewardVideoFinished(watched);
      },
      position);
}

void Advertising::ShowInterstitial(const std::string& position, AdvertiseData::CallBack callBack) {
  if (RefuseWhilePlaying()) return;
  m_adData.SetType(AdType::Interstitial);
  m_adData.SetPosition(position);
  m_adData.SetCallBack(std::move(callBack));
  if (!m_ad) return;
  KV::Debugger::LogDebug("[Kolvi] 开始播放广告 Position = {0}", position);
  m_adData.OnPlay();
  engine::Ref<Advertising> self(this);
  std::shared_ptr<IAdvertiseSDK> provider = m_ad;
  provider->ShowInterstitial(
      [self] {
        // An interstitial reports no outcome, so its end counts as watched and takes the same path
        // as a rewarded video.
        if (Advertising* ads = self.get()) ads->OnRewardVideoFinished(true);
      },
      position);
}

void Advertising::OnRewardVideoFinished(bool watched) {
  // Drops an answer that arrives after Update has delivered the request and reset the data.
  if (!m_adData.isPlaying()) return;
  if (watched) {
    m_adData.OnSuccess();
    if (AnalyticsSDKManager* analytics = Analytics()) analytics->AdSuccess(m_adData.position());
  } else {
    m_adData.OnFailed();
    if (AnalyticsSDKManager* analytics = Analytics()) analytics->AdFail(m_adData.position());
  }
}

void Advertising::Update() {
  if (!m_adData.isPlaying() || !m_adData.isFinished()) return;
  // Idle before the requester hears the outcome: a request made from inside the callback is a
  // new request, not one refused as overlapping and then lost.
  const AdvertiseData delivered = m_adData;
  m_adData.Reset();
  delivered.CallOnFinished();
}
