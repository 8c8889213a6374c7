/*
 * Checks vibration and pooled effects against simulated time. VibrateMgr and VibrateHelper decide
 * whether a request becomes a pulse, and the device object lists the pulses that were sent, so a
 * refused request shows as a list that did not grow. Time passes through frames alone, which makes
 * every wait in these tests deliberate. The helper's on/off switch is cached for a run, so
 * checking what was stored takes a new world on the same data folder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameComponents.h"
#include "core/GameMgr.h"
#include "feedback/FxObj.h"
#include "feedback/VibrateHelper.h"
#include "feedback/VibrateMgr.h"
#include "game/data/FarmFixture.h"
#include "game/services/ServicesFixture.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/device/Vibration.h"
#include "platform/object/GameObject.h"
#include "platform/storage/settings/Settings.h"
#include "runtime/pool/PoolMgr.h"

namespace {

using KV::VibrateHelper;

class FeedbackTest : public farmtest::ServicesTest {
 protected:
  // Returns the device's own list rather than a copy; an index keeps its meaning as later pulses
  // are added behind it.
  static const std::vector<engine::Vibration::Pulse>& Pulses() { return engine::Vibration::Get().pulses(); }
  // Lets real time pass the way the headless driver does, with frames.
  void Seconds(double s) { world().RunFor(s); }
};

TEST_F(FeedbackTest, VibrateMgrAllowsOnePulseAtATime) {
  auto* vibrate = engine::GameObject::Create("VibrateMgr")->AddComponent<VibrateMgr>();
  vibrate->SetVibrate(EVibrateType::Long);
  Seconds(0.3);
  vibrate->SetVibrate(EVibrateType::Short);  // the long pulse still runs
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].milliseconds, 1000);
  EXPECT_EQ(Pulses()[0].amplitude, 40);
  EXPECT_FALSE(vibrate->m_canVibrate);

  // 0.3 s and 0.75 s make 1.05 s, just past the 1000 ms of the long pulse, so the manager accepts
  // requests again. The refused short pulse was dropped, not queued.
  Seconds(0.75);
  EXPECT_TRUE(vibrate->m_canVibrate);
  vibrate->SetVibrate(EVibrateType::Short);
  // The short pulse lasts 100 ms, so 0.2 s is enough here. The wait depends on the pulse that was
  // sent, not on a fixed pause.
  Seconds(0.2);
  vibrate->SetVibrate(EVibrateType::Middle);
  ASSERT_EQ(Pulses().size(), 3u);
  EXPECT_EQ(Pulses()[1].milliseconds, 100);
  EXPECT_EQ(Pulses()[2].milliseconds, 500);
}

TEST_F(FeedbackTest, AShorterOrEqualPulseDoesNotCutIntoARunningOne) {
  farmtest::LogCapture log;
  // The type of the second argument picks the overload: false asks not to interrupt, while a
  // number in that place, as further down, is an amplitude and the pulse is forced.
  VibrateHelper::SetVibrator(0.2f, false);
  Seconds(0.1);
  VibrateHelper::SetVibrator(0.2f, false);  // refused
  EXPECT_TRUE(log.Contains("[tovu] 上次震动未结束"));
  EXPECT_EQ(Pulses().size(), 1u);
  VibrateHelper::SetVibrator(0.5f, false);  // longer: cuts in
  ASSERT_EQ(Pulses().size(), 2u);
  VibrateHelper::SetVibrator(0.3f, false, 90);  // shorter than the running 0.5 s
  EXPECT_EQ(Pulses().size(), 2u);
  VibrateHelper::SetVibrator(0.3f, 90);  // forced
  ASSERT_EQ(Pulses().size(), 3u);
  EXPECT_EQ(Pulses()[2].amplitude, 90);
  // The forced 0.3 s pulse has ended, but the 0.5 s pulse it replaced would still be running.
  // Accepting the next request shows that a forced pulse also replaces the remembered end time.
  Seconds(0.35);
  VibrateHelper::SetVibrator(0.1f, false);  // the forced pulse has run out
  EXPECT_EQ(Pulses().size(), 4u);
  EXPECT_TRUE(log.Contains("[tovu] 震动时间：0.5 milliseconds = 500"));
}

TEST_F(FeedbackTest, DurationsRoundToWholeMillisecondsAndBelowOneSendNothing) {
  // Halves go to the even neighbour: 1.5 ms and 2.5 ms both become 2, and 0.5 ms becomes 0.
  // Negative durations are converted as they are; refusing them is left to SetVibrator.
  const std::pair<float, std::int64_t> cases[] = {
      {0.0004f, 0}, {0.0005f, 0}, {0.0015f, 2}, {0.0025f, 2}, {0.0035f, 4}, {0.1f, 100}, {-1.f, -1000}};
  for (const auto& [duration, ms] : cases) EXPECT_EQ(VibrateHelper::ToMilliseconds(duration), ms) << duration;

  farmtest::LogCapture log;
  VibrateHelper::SetVibrator(0.0004f);
  VibrateHelper::SetVibrator(-1.f);
  EXPECT_TRUE(Pulses().empty());
  // The duration is logged before the request is dropped, so the line is no proof of a pulse.
  EXPECT_TRUE(log.Contains("[tovu] 震动时间：0.0004 milliseconds = 0"));
  VibrateHelper::SetVibrator(0.0015f);
  ASSERT_EQ(Pulses().size(), 1u);
  EXPECT_EQ(Pulses()[0].milliseconds, 2);
}

TEST_F(FeedbackTest, TheStoredSwitchIsReadOncePerRunAndKeptWhenChanged) {
  // Has to be stored before the first question to the helper, which keeps the answer for the rest
  // of the run.
  engine::Settings::SetInt(VibrateHelper::kSettingKey, 0);
  EXPECT_FALSE(VibrateHelper::IsVibrateOn());
  VibrateHelper::SetVibrator(1.f);
  // The manager obeys the same switch as the helper, although it is a separate component.
  auto* vibrate = engine::GameObject::Create("VibrateMgr")->AddComponent<VibrateMgr>();
  vibrate->SetVibrate(EVibrateType::Middle);
  EXPECT_TRUE(Pulses().empty());
  engine::Settings::SetInt(VibrateHelper::kSettingKey, 1);  // behind its back: still off this run
  EXPECT_FALSE(VibrateHelper::IsVibrateOn());

  farmtest::LogCapture log;
  // With an argument the call sets the switch, updating both the cached value and the stored one.
  VibrateHelper::IsVibrateOn(true);
  EXPECT_TRUE(log.Contains("[tovu] 开启震动"));
  VibrateHelper::SetVibrator(1.f);
  ASSERT_EQ(Pulses().size(), 1u);
  // The 1 s pulse from just above is still running, so switching off has to cancel it as well as
  // block later ones.
  VibrateHelper::IsVibrateOn(false);
  EXPECT_TRUE(log.Contains("[tovu] 关闭震动"));
  EXPECT_EQ(engine::Vibration::Get().cancelCount(), 1);
  EXPECT_FALSE(engine::Vibration::Get().isVibrating());
  VibrateHelper::SetVibrator(1.f);
  EXPECT_EQ(Pulses().size(), 1u);

  world_.reset();  // the next run reads what was stored
  engine::WorldOptions options;
  options.persistentDataPath = dataPath();
  world_ = std::make_unique<engine::World>(options);
  // The default of -1 separates a stored 0 from a setting that was never written.
  EXPECT_EQ(engine::Settings::GetInt(VibrateHelper::kSettingKey, -1), 0);
  EXPECT_FALSE(VibrateHelper::IsVibrateOn());
  VibrateHelper::IsVibrateOn(true);
  world_.reset();
  world_ = std::make_unique<engine::World>(options);
  EXPECT_TRUE(VibrateHelper::IsVibrateOn());
}

TEST_F(FeedbackTest, AnEffectReturnsToItsPoolAfterItsTimeAndStartsAfreshWhenTakenAgain) {
  // Pools copy their template, which needs the component types by name.
  engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
  RegisterGameComponents(engine::ComponentRegistry::Global());
  auto* pools = engine::GameObject::Create("PoolMgr")->AddComponent<PoolMgr>();
  engine::GameObject* templateObject = engine::GameObject::Create("HitFx");
  auto* fx = templateObject->AddComponent<FxObj>();
  engine::GameObject* particles = engine::GameObject::Create("Particles", &templateObject->transform());
  // The effect sits on a child of the template. A copy has to point at its own child, or every
  // copy would play the template's effect.
  fx->m_objFx = engine::Ref<engine::ParticleEffect>(particles->AddComponent<engine::ParticleEffect>());
  fx->m_recycleTime = 0.25f;
  templateObject->SetActive(false);
  // One sleeping copy is made in advance, which is why the second request further down can return
  // the same object.
  auto pool = pools->CreatePool(fx, nullptr, 1);
  ASSERT_EQ(pool->SleepCount(), 1);

  FxObj* shown = pools->GetPoolObj(fx);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown, fx);
  shown->SetShow();
  engine::ParticleEffect* effect = shown->m_objFx.get();
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(effect, fx->m_objFx.get());  // the copy's own effect
  EXPECT_TRUE(effect->isPlaying());
  Frames(14);  // 0.233 s
  EXPECT_TRUE(shown->gameObject().activeSelf());
  EXPECT_EQ(pool->ActiveCount(), 1);
  // Sixteen frames are about 0.267 s, past the recycle time of 0.25 s, so the object has switched
  // itself off and gone back to the pool.
  Frames(2);
  EXPECT_FALSE(shown->gameObject().activeSelf());
  EXPECT_EQ(pool->ActiveCount(), 0);
  EXPECT_EQ(pool->SleepCount(), 1);

  FxObj* again = pools->GetPoolObj(fx);
  EXPECT_EQ(again, shown);
  // The elapsed time must be back at zero. Left at its old value, it would send the object back to
  // the pool almost at once.
  EXPECT_EQ(again->m_resetTimeCount, 0.f);
  again->SetShow();
  EXPECT_EQ(effect->playCount(), 2);
  Frames(14);
  EXPECT_EQ(pool->ActiveCount(), 1);
  Frames(2);
  EXPECT_EQ(pool->ActiveCount(), 0);
}

class VibrateRegistryTest : public farmtest::FarmFixture {};

TEST_F(VibrateRegistryTest, TheFarmsVibrateMgrIsTheNinthManagerAndIsNeverMadeWhenMissing) {
  {
    engine::GameObject* root = engine::GameObject::Create("GameMgr");
    engine::GameObject::Create("DataMgr", &root->transform())->AddComponent<DataMgr>();
    engine::GameObject* managers = engine::GameObject::Create("Managers", &root->transform());
    // The object's name differs from its type, so the manager has to be found by its component.
    auto* placed = engine::GameObject::Create("Haptics", &managers->transform())->AddComponent<VibrateMgr>();
    placed->m_vibrateShortTime = 0.05f;
    // Added last, so that the data manager and the placed manager exist before it.
    GameMgr* game = root->AddComponent<GameMgr>();
    EXPECT_EQ(game->vibrateMgr(), placed);
    game->vibrateMgr()->SetVibrate(EVibrateType::Short);
    ASSERT_EQ(engine::Vibration::Get().pulses().size(), 1u);
    EXPECT_EQ(engine::Vibration::Get().pulses()[0].milliseconds, 50);
    // Removed at once, so that the farm opened next does not meet a second GameMgr.
    engine::GameObject::DestroyImmediate(root);
  }
  GameMgr* bare = OpenFarm(false);
  // A missing vibration manager stays null and no child is created for it, so callers have to
  // check.
  EXPECT_EQ(bare->vibrateMgr(), nullptr);
  EXPECT_EQ(bare->transform().Find("VibrateMgr"), nullptr);
}

}  // namespace
