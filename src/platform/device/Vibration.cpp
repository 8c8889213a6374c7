/*
 * Keeps a history of vibration pulses and one end time, measured on the real-time clock, and tells
 * subscribers about each pulse or cancel. State is updated before Notify runs, so a listener that
 * asks isVibrating sees the new situation.
 */
#include "platform/device/Vibration.h"

#include "platform/loop/Time.h"

namespace engine {

Vibration& Vibration::Get() { return World::Current().GetSystem<Vibration>(); }

void Vibration::Vibrate(std::int64_t milliseconds, int amplitude) {
  if (milliseconds <= 0) return;
  const Pulse pulse{milliseconds, amplitude, Time::realtimeSinceStartup()};
  pulses_.push_back(pulse);
  // The newest pulse sets the end even when it is shorter. At 12.0 seconds a 250 ms pulse gives
  // 12.25, whatever an earlier pulse had left.
  endRealTime_ = pulse.startRealTime + static_cast<double>(milliseconds) / 1000.0;
  Notify(Change::Pulse, pulse);
}

void Vibration::Cancel() {
  ++cancels_;
  endRealTime_ = 0.0;
  Notify(Change::Cancel, Pulse{0, 0, Time::realtimeSinceStartup()});
}

bool Vibration::isVibrating() const { return Time::realtimeSinceStartup() < endRealTime_; }

int Vibration::Subscribe(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  // IDs count up and are not reused, so an old ID cannot remove a later listener.
  return nextListenerId_++;
}

void Vibration::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Vibration::Notify(Change change, const Pulse& pulse) {
  // Because of the copy, a listener removed during delivery still hears this change.
  const auto listeners = listeners_;  // a listener may unsubscribe while being told
  for (const auto& entry : listeners) {
    const Listener& listener = entry.second;
    World::Guarded("vibration listener", [&] { listener(change, pulse); });
  }
}

}  // namespace engine
