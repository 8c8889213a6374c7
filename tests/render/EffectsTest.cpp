// The window's feedback: particles for playing effects, a screen shake for the vibration pulses,
// the ad placeholder's moment on screen.
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "render/fx/AdPanel.h"
#include "render/fx/Particles.h"
#include "render/fx/ScreenShake.h"
#include "support/TestWorld.h"

namespace {

using render::Emitter;
using render::Particles;

TEST(ParticlesTest, EachPlayThrowsOneBurstThatFallsAndDies) {
  Particles particles;
  Emitter fx{1, 1, {0.f, 1.f, 0.f}, 0.5f, 0.0, false};
  particles.Update({&fx, 1}, 0.f);
  EXPECT_EQ(particles.alive(), static_cast<std::size_t>(Particles::kBurst));
  particles.Update({&fx, 1}, 0.1f);  // the same play: no new burst
  EXPECT_EQ(particles.alive(), static_cast<std::size_t>(Particles::kBurst));
  const auto batches = particles.Batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_EQ(batches[0].instances.size(), particles.alive());
  for (const auto& p : batches[0].instances) EXPECT_GT(p.model[3].y, 0.f) << "thrown up, not into the ground";

  fx.playCount = 2;  // played again while still playing
  particles.Update({&fx, 1}, 0.1f);
  EXPECT_EQ(particles.alive(), static_cast<std::size_t>(2 * Particles::kBurst));
  for (int i = 0; i < 20; ++i) particles.Update({}, 0.1f);
  EXPECT_EQ(particles.alive(), 0u);
  EXPECT_TRUE(particles.Batches().empty());

  // An effect that stopped and plays again is a new burst, even at the same count.
  particles.Update({&fx, 1}, 0.f);
  EXPECT_EQ(particles.alive(), static_cast<std::size_t>(Particles::kBurst));
}

TEST(ParticlesTest, ALoopingEffectKeepsThrowingAndTheGamesRandomnessIsUntouched) {
  farmtest::TempDir data;
  engine::WorldOptions options;
  options.persistentDataPath = data.Path();
  engine::World world(options);
  const std::uint32_t expected = [] {
    engine::Random::Seed(5);
    return static_cast<std::uint32_t>(engine::Random::Range(0, 1000000));
  }();
  engine::Random::Seed(5);
  Particles particles;
  Emitter fx{7, 1, {0.f, 0.f, 0.f}, 1.f, 0.0, true};
  for (int i = 0; i < 30; ++i) particles.Update({&fx, 1}, 1.f / 60.f);
  // The burst, then kLoopRate a second: half a second in, none has lived out its life yet.
  EXPECT_NEAR(static_cast<double>(particles.alive()), Particles::kBurst + Particles::kLoopRate * 0.5, 1.0);
  EXPECT_EQ(static_cast<std::uint32_t>(engine::Random::Range(0, 1000000)), expected);
}

TEST(ScreenShakeTest, AVibrationPulseShakesForItsLengthLessAndLessAndACancelStopsIt) {
  render::ScreenShake shake;
  EXPECT_EQ(shake.Offset(0.0), glm::vec2(0.f));
  shake.Pulse(10.0, 0.5, 255);
  EXPECT_EQ(shake.Offset(9.9), glm::vec2(0.f)) << "not before it starts";
  float early = 0.f, late = 0.f;
  for (int i = 0; i < 10; ++i) {
    early = std::max(early, glm::length(shake.Offset(10.0 + 0.005 * i)));
    late = std::max(late, glm::length(shake.Offset(10.4 + 0.005 * i)));
  }
  EXPECT_GT(early, 0.05f);
  EXPECT_LE(early, render::ScreenShake::kMetresAtFullStrength * 1.42f);
  EXPECT_LT(late, early * 0.5f) << "it dies down";
  EXPECT_EQ(shake.Offset(10.5), glm::vec2(0.f));

  shake.Pulse(20.0, 1.0, 40);
  float weak = 0.f;
  for (int i = 0; i < 10; ++i) weak = std::max(weak, glm::length(shake.Offset(20.0 + 0.005 * i)));
  EXPECT_GT(weak, 0.f);
  EXPECT_LT(weak, early) << "a weaker pulse shakes less";
  shake.Cancel();
  EXPECT_EQ(shake.Offset(20.1), glm::vec2(0.f));

  shake.Pulse(30.0, 0.0, 255);  // no pulse at all
  EXPECT_FALSE(shake.Active(30.0));
}

TEST(AdPanelTest, ThePlaceholderShowsForAMomentFromItsStart) {
  render::AdPanel panel;
  EXPECT_FALSE(panel.Visible(0.0));
  panel.Show(3.0, true, "DoubleCoins");
  EXPECT_TRUE(panel.Visible(3.0));
  EXPECT_TRUE(panel.Visible(3.0 + render::AdPanel::kShowSeconds * 0.9));
  EXPECT_FALSE(panel.Visible(3.0 + render::AdPanel::kShowSeconds));
  EXPECT_EQ(panel.placement(), "DoubleCoins");
}

}  // namespace
