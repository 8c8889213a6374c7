#pragma once
// The device's vibration motor. Headless it only records what was asked (tests read the pulses);
// the desktop front end subscribes and shows a short screen shake instead.
//
// A pulse of zero or negative length is no pulse (a phone refuses it): it is not recorded or sent.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/loop/World.h"

namespace engine {

class Vibration final : public System {
 public:
  static constexpr int kDefaultAmplitude = 40;

  struct Pulse {
    std::int64_t milliseconds = 0;
    int amplitude = kDefaultAmplitude;
    double startRealTime = 0.0;  // seconds since start-up
  };
  enum class Change { Pulse, Cancel };
  using Listener = std::function<void(Change change, const Pulse& pulse)>;

  // The current world's vibration service.
  static Vibration& Get();

  void Vibrate(std::int64_t milliseconds, int amplitude = kDefaultAmplitude);
  // Stops any running pulse.
  void Cancel();

  // True while the last pulse's time has not run out (and it was not cancelled).
  bool isVibrating() const;
  const std::vector<Pulse>& pulses() const { return pulses_; }
  int cancelCount() const { return cancels_; }

  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  void Notify(Change change, const Pulse& pulse);

  std::vector<Pulse> pulses_;
  int cancels_ = 0;
  double endRealTime_ = 0.0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
