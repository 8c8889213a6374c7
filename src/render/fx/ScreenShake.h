#pragma once
// The phone's vibration shown as a short screen shake: while a pulse of the device's vibration
// runs, the camera's picture slides a little to and fro, less as the pulse ends, stronger for a
// stronger pulse. A cancel stops it. Real time, as the motor runs: a paused game still shakes.
#include <glm/glm.hpp>

namespace render {

class ScreenShake {
 public:
  static constexpr float kMetresAtFullStrength = 0.35f;

  // A pulse of `seconds` at `amplitude` (1 to 255) that started at real time `start`.
  void Pulse(double start, double seconds, int amplitude);
  void Cancel() { end_ = 0.0; }
  bool Active(double now) const { return now < end_; }
  // The camera's offset along its right and up at real time `now`.
  glm::vec2 Offset(double now) const;

 private:
  double start_ = 0.0;
  double end_ = 0.0;
  float strength_ = 0.f;
};

}  // namespace render
