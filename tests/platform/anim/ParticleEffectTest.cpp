/*
 * Steps a particle effect frame by frame and checks when it starts, ends and leaves the update
 * list. The frame counts rest on a step of 1/60 second.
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
  // A duration of 0.5 s is 30 frames, so the effect still plays after 29 and has ended after one
  // more.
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
  // Counts calls that started the effect, not rounds of the loop: 300 frames cover ten durations
  // and add nothing.
  EXPECT_EQ(fx_->playCount(), 2);
}

TEST_F(ParticleEffectTest, AnInactiveEffectDoesNotPlayAndDeactivationStopsIt) {
  fx_->setLoop(true);
  fx_->Play();
  fx_->gameObject().SetActive(false);
  EXPECT_FALSE(fx_->isPlaying());
  fx_->Play();
  EXPECT_FALSE(fx_->isPlaying());
  EXPECT_EQ(fx_->playCount(), 1);
}

TEST_F(ParticleEffectTest, AWaitingEffectLeavesTheUpdateListAndPlaysInFullWhenStarted) {
  fx_->setDuration(0.25f);
  Frames(3);
  EXPECT_FALSE(fx_->updateEnabled()) << "an effect waiting for its moment has nothing to do";
  fx_->Play();
  Frames(14);
  EXPECT_TRUE(fx_->isPlaying());
  EXPECT_NEAR(fx_->time(), 14.0 / 60.0, 1e-4);
  Frames(1);
  EXPECT_FALSE(fx_->isPlaying());
  // The effect ended on frame 15 (0.25 s); its place in the update list is checked one frame
  // later.
  Frames(1);
  EXPECT_FALSE(fx_->updateEnabled());
  fx_->Play();
  Frames(1);
  EXPECT_NEAR(fx_->time(), 1.0 / 60.0, 1e-4) << "played again from the start";
}

}  // namespace

