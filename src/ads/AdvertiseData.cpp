/*
 * Keeps one request's callback and outcome: OnSuccess or OnFailed records the result, and
 * CallOnFinished later hands it to whichever callback is set.
 */
#include "ads/AdvertiseData.h"

#include <utility>

void AdvertiseData::SetCallBack(CallBack callBack) {
  m_callBack = std::move(callBack);
  m_resCallback = nullptr;
}

void AdvertiseData::SetResultCallBack(ResultCallBack callBack) {
  m_resCallback = std::move(callBack);
  m_callBack = nullptr;
}

void AdvertiseData::OnSuccess() {
  m_isSuccessed = true;
  m_isFinished = true;
}

void AdvertiseData::OnFailed() {
  m_isSuccessed = false;
  m_isFinished = true;
}

// Leaves the callback in place, so a second call would answer twice; Advertising resets its own
// data first.
void AdvertiseData::CallOnFinished() const {
  if (m_resCallback) {
    m_resCallback(m_isSuccessed);
  } else if (m_callBack) {
    m_callBack();
  }
}

void AdvertiseData::Reset() {
  m_resCallback = nullptr;
  m_callBack = nullptr;
  m_position.clear();
  m_isSuccessed = false;
  m_isFinished = false;
  m_isPlaying = false;
}
