#pragma once
// The device-level vibration layer: the on/off switch kept in the stored setting "Vibrate" (on
// exactly when it holds 1; 1 when never stored), and a guard that keeps a pulse from cutting into
// a running one unless it is longer. The switch is read once per run, on first use.
#include <cstdint>

namespace KV {

class VibrateHelper {
 public:
  static constexpr const char* kSettingKey = "Vibrate";
  static constexpr int kDefaultIntensity = 40;

  static bool IsVibrateOn();
  // Stores the switch; off cancels any running pulse, on clears the overlap guard.
  static void IsVibrateOn(bool value);

  static void SetVibrator(float duration);
  static void SetVibrator(float duration, bool force);
  static void SetVibrator(float duration, int intensity);
  // One pulse of `duration` seconds. `force` clears the guard first. Refused (logged) while an
  // earlier pulse runs and this one is no longer; a duration under half a millisecond sends nothing.
  static void SetVibrator(float duration, bool force, int intensity);

  // duration × 1000 rounded to the nearest integer, ties to even.
  static std::int64_t ToMilliseconds(float duration);

 private:
  static void EnsureRead();

  static inline bool m_isRead = false;
  static inline bool m_isVibrateOn = true;
  static inline float m_lastVibrateDuration = 0.f;
  static inline float m_nextCanVibrateTime = 0.f;
};

}  // namespace KV
