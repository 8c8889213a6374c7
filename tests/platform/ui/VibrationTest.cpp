/*
 * Checks the vibration device's pulse record, its running state and its notifications, moving real
 * time by hand so that pulse ends can be timed exactly. Subscribers hear of pulses and cancels
 * until they unsubscribe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/Vibration.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class VibrationTest : public farmtest::WorldTest {};

TEST_F(VibrationTest, RecordsPulsesAndTellsSubscribers) {
  auto& vibration = Vibration::Get();
  std::vector<Vibration::Change> told;
  const int id = vibration.Subscribe([&](Vibration::Change c, const Vibration::Pulse&) { told.push_back(c); });

  vibration.Vibrate(100);
  world().AdvanceRealTime(0.05);
  EXPECT_TRUE(vibration.isVibrating());
  vibration.Vibrate(500, 200);
  vibration.Vibrate(0);   // no pulse
  vibration.Vibrate(-3);  // no pulse
  ASSERT_EQ(vibration.pulses().size(), 2u);
  EXPECT_EQ(vibration.pulses()[0].milliseconds, 100);
  EXPECT_EQ(vibration.pulses()[0].amplitude, Vibration::kDefaultAmplitude);
  EXPECT_EQ(vibration.pulses()[1].amplitude, 200);
  EXPECT_DOUBLE_EQ(vibration.pulses()[1].startRealTime - vibration.pulses()[0].startRealTime, 0.05);

  // The first pulse has run out by now, but the second lasts 0.5 s and only 0.4 s of it has
  // passed, so Cancel still has something to stop.
  world().AdvanceRealTime(0.4);
  EXPECT_TRUE(vibration.isVibrating());
  vibration.Cancel();
  EXPECT_FALSE(vibration.isVibrating());
  EXPECT_EQ(vibration.cancelCount(), 1);
  EXPECT_EQ(told, (std::vector<Vibration::Change>{Vibration::Change::Pulse, Vibration::Change::Pulse,
                                                  Vibration::Change::Cancel}));
  vibration.Unsubscribe(id);
  vibration.Vibrate(30);
  EXPECT_EQ(told.size(), 3u);
  // One millisecond past the 30 ms pulse, which ends by itself without a Cancel.
  world().AdvanceRealTime(0.031);
  EXPECT_FALSE(vibration.isVibrating());
}

}  // namespace
