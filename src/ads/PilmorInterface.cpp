/*
 * Plays the ad provider's part without an ad: a show call logs the position, puts up the
 * placeholder, flips the time scale and calls back before it returns. Advertising holds the object
 * made in Init through a shared pointer, and that object has no state of its own.
 */
#include "ads/PilmorInterface.h"

#include <memory>

#include "ads/Advertising.h"
#include "platform/device/AdScreen.h"
#include "platform/loop/Time.h"
#include "runtime/log/Debugger.h"

namespace {

// Where a real ad would pause the game while it plays.
void PauseAndResume() {
  // Both writes happen in one call, so no frame runs at scale 0 between them; on return the scale
  // is 1, whatever it was on entry.
  engine::Time::setTimeScale(0.f);
  engine::Time::setTimeScale(1.f);
}

}  // namespace

void PilmorInterface::Init() {
  KV::Debugger::LogDebug("[tovu] PilmorInterface.Init()");
  if (Advertising* ads = Advertising::Instance()) ads->SetSDK(std::make_shared<PilmorInterface>());
}

void PilmorInterface::PilmorEvent(const std::string& sort, const std::string& type, const std::string& placement) {
  KV::Debugger::LogDebug("<color=red>[tovu] PilmorEvent {0}:{1}:{2}</color>", sort, type, placement);
}

void PilmorInterface::ShowRewardVideo(ResultCallBack callBack, const std::string& position) {
  KV::Debugger::LogDebug("<color=red>[tovu] PilmorInterface.ShowRewardVideo position:{0}</color>", position);
  engine::AdScreen::Get().ShowPlaceholder(engine::AdScreen::Kind::RewardVideo, position);
  // Without a callback the placeholder still appears, but the time scale is left alone.
  if (!callBack) return;
  PauseAndResume();
  callBack(true);
}

void PilmorInterface::ShowInterstitial(CallBack callBack, const std::string& position) {
  KV::Debugger::LogDebug("<color=red>[tovu] PilmorInterface.ShowInterstitial position:{0}</color>", position);
  engine::AdScreen::Get().ShowPlaceholder(engine::AdScreen::Kind::Interstitial, position);
  if (!callBack) return;
  PauseAndResume();
  callBack();
}
