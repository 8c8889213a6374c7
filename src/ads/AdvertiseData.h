#pragma once
// The single ad request in flight: its kind, placement, callbacks and outcome.
#include <functional>
#include <string>

#include "ads/AdType.h"

class AdvertiseData {
 public:
  using ResultCallBack = std::function<void(bool watched)>;
  using CallBack = std::function<void()>;

  AdType adType() const { return m_adType; }
  bool isPlaying() const { return m_isPlaying; }
  const std::string& position() const { return m_position; }
  bool isSuccessed() const { return m_isSuccessed; }
  bool isFinished() const { return m_isFinished; }
  const ResultCallBack& resultCallBack() const { return m_resCallback; }
  const CallBack& callBack() const { return m_callBack; }

  void SetType(AdType type) { m_adType = type; }
  void SetPosition(std::string position) { m_position = std::move(position); }
  // Each request holds exactly one callback: setting one clears the other, so an earlier request's
  // callback can never answer a later request of the other kind.
  void SetCallBack(CallBack callBack);
  void SetResultCallBack(ResultCallBack callBack);
  void OnPlay() { m_isPlaying = true; }
  void OnSuccess();
  void OnFailed();
  // The rewarded-video callback with the outcome, else the interstitial callback, else nothing.
  void CallOnFinished() const;
  // Back to idle; the kind is kept.
  void Reset();

 private:
  AdType m_adType = AdType::RewardVideo;
  bool m_isPlaying = false;
  std::string m_position;
  bool m_isSuccessed = false;
  bool m_isFinished = false;
  ResultCallBack m_resCallback;
  CallBack m_callBack;
};
