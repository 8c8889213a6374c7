/*
 * Checks when a ParticleEffect counts as playing, by calling Play and Stop, stepping frames and
 * switching its object off.
 */
#include <gtest/gtest.h>

#include "platform/anim/ParticleEffect.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class ParticleEffectTest : public farmtest::WorldTest {
 protected:
  ParticleEffect* fx_ = GameObject::Create("EggFx")->AddComponent<ParticleEffect>();
};

TEST_F(ParticleEffectTest, AOneShotPlaysForItsDurationAndALoopUntilStopped) {
  fx_->setDuration(0.5f);
  Frames(1);
  EXPECT_FALSE(fx_->isPlaying());
  fx_->Play();
  EXPECT_TRUE(fx_->isPlaying());
  // At 60 frames a second 0.5 s is 30 frames: still playing after 29, over after the 30th.
  Frames(29);
  EXPECT_TRUE(fx_->isPlaying());
  Frames(1);
  EXPECT_FALSE(fx_->isPlaying());
  fx_->setLoop(true);
  fx_->Play();
  Frames(300);
  EXPECT_TRUE(fx_->isPlaying());
  fx_->Stop();
  EXPECT_FALSE(fx_->isPlaying());
  EXPECT_EQ(fx_->playCount(), 2);
}

TEST_F(ParticleEffectTest, AnInactiveEffectDoesNotPlayAndDeactivationStopsIt) {
  fx_->setLoop(true);
  fx_->Play();
  fx_->gameObject().SetActive(false);
  EXPECT_FALSE(fx_->isPlaying());
  // Play on an inactive object does not start the effect, nor does it raise playCount.
  fx_->Play();
  EXPECT_FALSE(fx_->isPlaying());
  EXPECT_EQ(fx_->playCount(), 1);
}

}  // namespace
