#pragma once
// Frame time, game time and real time of the running world.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kMaximumDeltaTime = 1.f / 3.f;

  // Scaled, clamped frame time of the current frame, in seconds.
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled game time since start.
  static double time();
  static double unscaledTime();
  // Real time since start-up: the wall clock on the desktop; advanced by the driver when headless.
  static double realtimeSinceStartup();
  static std::int64_t frameCount();
  static float timeScale();
  static void setTimeScale(float scale);
  static float fixedDeltaTime();
};

}  // namespace engine
