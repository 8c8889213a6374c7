/*
 * Follows ad requests from Advertising to the provider and back, checking the events reported, the
 * log and the callbacks. A request with a provider set is marked as playing and handed on; the
 * provider answers through its callback, at once with PilmorInterface or when the test chooses
 * with HoldingProvider. The answer is held until the next frame, which clears the request and then
 * calls the requester. Until that moment further requests are refused. The final test covers
 * ADPlatformBase, which finds a network's ids in the settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ADPlatformBase.h"
#include "ads/Advertising.h"
#include "ads/AdvertisingHepler.h"
#include "ads/PilmorInterface.h"
#include "game/services/ServicesFixture.h"
#include "platform/device/AdScreen.h"
#include "platform/device/GameAnalyticsClient.h"
#include "platform/loop/Time.h"
#include "platform/storage/settings/Settings.h"

namespace {

// A provider that holds on to each request until the test answers it.
class HoldingProvider : public IAdvertiseSDK {
 public:
  void ShowRewardVideo(ResultCallBack callBack, const std::string& position) override {
    positions.push_back(position);
    // Moving the callback into a member keeps the request open after the call returns. It stays
    // stored after being called, so a test can answer twice.
    reward = std::move(callBack);
  }
  void ShowInterstitial(CallBack callBack, const std::string& position) override {
    positions.push_back(position);
    interstitial = std::move(callBack);
  }
  std::string ToString() const override { return "HoldingProvider"; }

  std::vector<std::string> positions;
  ResultCallBack reward;
  CallBack interstitial;
};

class AdServiceTest : public farmtest::ServicesTest {
 protected:
  Advertising& Ads() { return *Advertising::Instance(); }
  // "action@placement" of every ad event GameAnalytics received.
  std::vector<std::string> AdEvents() {
    std::vector<std::string> events;
    for (const auto& r : engine::GameAnalyticsClient::Get().journal().Calls("NewAdEvent"))
      events.push_back(r.at("action").get<std::string>() + "@" + r.at("placement").get<std::string>());
    return events;
  }
  std::vector<std::optional<bool>> outcomes;  // nullopt for an interstitial's call
  AdvertiseData::ResultCallBack RecordReward() {
    return [this](bool watched) { outcomes.push_back(watched); };
  }
  AdvertiseData::CallBack RecordInterstitial() {
    return [this] { outcomes.push_back(std::nullopt); };
  }
};

TEST_F(AdServiceTest, ThePublisherAnswersAtOnceAndTheOutcomeArrivesInTheNextFrame) {
  PilmorInterface::Init();
  ASSERT_NE(Ads().sdk(), nullptr);
  EXPECT_EQ(Ads().sdk()->ToString(), "PilmorInterface");
  farmtest::LogCapture log;

  Ads().ShowRewardVideo("shop", RecordReward());
  // Click, begin and success were reported during the call; the requester waits for the frame.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Clicked@shop", "Show@shop", "RewardReceived@shop"}));
  EXPECT_TRUE(outcomes.empty());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  ASSERT_EQ(engine::AdScreen::Get().shows().size(), 1u);
  EXPECT_EQ(engine::AdScreen::Get().shows()[0].placement, "shop");
  EXPECT_EQ(engine::AdScreen::Get().shows()[0].kind, engine::AdScreen::Kind::RewardVideo);

  // Finished but not yet delivered: still the one request in flight.
  Ads().ShowRewardVideo("second", RecordReward());
  // The message names the ad that is already running, shop, and not the refused one.
  EXPECT_TRUE(log.Contains("[Kolvi] 当前已有广告正在播放 Position = shop"));
  EXPECT_EQ(engine::AdScreen::Get().shows().size(), 1u);

  Frames(1);
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{true}));
  // Delivery resets the whole request, position and callbacks included, so the interstitial below
  // can start.
  EXPECT_FALSE(Ads().adData().isPlaying());
  EXPECT_EQ(Ads().adData().position(), "");
  EXPECT_FALSE(Ads().adData().resultCallBack());
  EXPECT_FALSE(Ads().adData().callBack());
  Frames(3);
  EXPECT_EQ(outcomes.size(), 1u);  // delivered once, the refused request never

  // An interstitial reports only its success, and its callback takes no outcome.
  Ads().ShowInterstitial("level_end", RecordInterstitial());
  Frames(1);
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{true, std::nullopt}));
  EXPECT_EQ(AdEvents().back(), "RewardReceived@level_end");
  // Three events came from the rewarded ad and one from the interstitial, which has no Clicked or
  // Show of its own.
  EXPECT_EQ(AdEvents().size(), 4u);
  EXPECT_EQ(engine::AdScreen::Get().shows().back().kind, engine::AdScreen::Kind::Interstitial);
}

TEST_F(AdServiceTest, ARequestWaitsForItsProviderAndBlocksOthersUntilDelivered) {
  auto provider = std::make_shared<HoldingProvider>();
  Ads().SetSDK(provider);
  farmtest::LogCapture log;

  Ads().ShowRewardVideo("revive", RecordReward());
  Frames(2);
  EXPECT_TRUE(outcomes.empty());
  // Both kinds share the one slot, so the interstitial is refused as well. Neither request reaches
  // the provider, and the event list further down shows that no click is reported for them.
  Ads().ShowRewardVideo("double", RecordReward());
  Ads().ShowInterstitial("pause", RecordInterstitial());
  EXPECT_EQ(provider->positions, std::vector<std::string>{"revive"});
  EXPECT_TRUE(log.Contains("[Kolvi] 当前已有广告正在播放 Position = revive"));

  provider->reward(false);  // closed before the end
  EXPECT_TRUE(outcomes.empty());
  Frames(1);
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{false}));
  // A false outcome is reported as FailedShow even though Show came before it, and the requester
  // still gets its answer.
  EXPECT_EQ(AdEvents(), (std::vector<std::string>{"Clicked@revive", "Show@revive", "FailedShow@revive"}));

  // A late second answer for a request already delivered changes nothing.
  provider->reward(true);
  Frames(1);
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(AdEvents().size(), 3u);
}

TEST_F(AdServiceTest, ARequestMadeInsideTheOutcomeCallbackIsAcceptedAndAnsweredTheFrameAfter) {
  PilmorInterface::Init();
  farmtest::LogCapture log;
  Ads().ShowRewardVideo("first", [this](bool watched) {
    outcomes.push_back(watched);
    // The first request has to be cleared before its callback runs, or this nested one would be
    // refused as a second ad.
    Ads().ShowRewardVideo("again", RecordReward());
  });
  Frames(1);
  // The nested request is already answered by now, but the frame that delivered the first outcome
  // does not deliver the second, so there is one entry.
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{true}));
  EXPECT_FALSE(log.Contains("当前已有广告正在播放"));
  EXPECT_EQ(Ads().adData().position(), "again");
  Frames(1);
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{true, true}));
  EXPECT_FALSE(Ads().adData().isPlaying());
}

TEST_F(AdServiceTest, ARequestWithoutAProviderNeverAnswersNorRewardsALaterInterstitial) {
  bool rewarded = false;
  // With no provider set, the request is dropped after its click is reported; it is not queued for
  // a provider installed later.
  Ads().ShowRewardVideo("early", [&](bool) { rewarded = true; });
  EXPECT_EQ(AdEvents(), std::vector<std::string>{"Clicked@early"});  // clicked, never begun
  EXPECT_FALSE(Ads().adData().isPlaying());
  Ads().OnRewardVideoFinished(true);  // nothing in flight: ignored
  Frames(2);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(AdEvents().size(), 1u);

  PilmorInterface::Init();
  // If the callback of the dropped request had been kept, the success of this interstitial could
  // set rewarded.
  Ads().ShowInterstitial("later", RecordInterstitial());
  Frames(2);
  EXPECT_FALSE(rewarded);
  EXPECT_EQ(outcomes, (std::vector<std::optional<bool>>{std::nullopt}));
}

TEST_F(AdServiceTest, APublisherEventIsOnlyLogged) {
  farmtest::LogCapture log;
  // The three arguments are joined with colons into one log line, and no ad is opened.
  PilmorInterface::PilmorEvent("Ad", "Show", "shop");
  EXPECT_TRUE(log.Contains("<color=red>[tovu] PilmorEvent Ad:Show:shop</color>"));
  EXPECT_TRUE(engine::AdScreen::Get().shows().empty());
}

// A network adapter as one would be built on the dormant layer.
class TestNetwork : public ADPlatformBase {
 public:
  using ADPlatformBase::ADPlatformBase;
  void ShowRewardVideo(ResultCallBack callBack, const std::string&) override { callBack(true); }
  void ShowInterstitial(CallBack callBack, const std::string&) override { callBack(); }
  std::string ToString() const override { return "TestNetwork"; }
};

TEST_F(AdServiceTest, ANetworkAdapterFindsItsSettingsOrSaysItHasNone) {
  engine::Settings::SetString(AdvertisingHepler::kAnyThinkAppKey, "0123456789abcdef0123456789abcdef");
  engine::Settings::SetString(AdvertisingHepler::kAnyThinkRewardAdID, "b1234567890abc");
  TestNetwork anyThink(ADPlatform::AnyThink);
  EXPECT_EQ(anyThink.Platform(), ADPlatform::AnyThink);
  ASSERT_TRUE(anyThink.platformData());
  EXPECT_EQ(anyThink.platformData()->m_appKey, "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(anyThink.platformData()->m_rewardAdID, "b1234567890abc");
  // The interstitial id was not set and reads as empty; that neither removes the platform data nor
  // stops rewarded videos.
  EXPECT_EQ(anyThink.platformData()->m_interstitialAdID, "");
  EXPECT_TRUE(anyThink.CanShowRewardVideo());

  // The capture starts after the AnyThink adapter is built, so the single error counted belongs to
  // Union, for which this test sets nothing.
  farmtest::LogCapture log;
  TestNetwork union_(ADPlatform::Union);
  EXPECT_FALSE(union_.platformData());
  EXPECT_TRUE(log.Contains("[Kolvi] 没有填充平台信息：Union"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
