/*
 * Turns a duration in seconds into one device vibration, subject to a player switch and an overlap
 * guard. Both live in static state shared by all callers, and the switch is loaded lazily through
 * EnsureRead. The shorter SetVibrator overloads funnel into the three-argument one, and those
 * without a force argument pass true, so the guard can refuse only callers that pass false.
 */
#include "feedback/VibrateHelper.h"

#include <cmath>

#include "feedback/StoredSwitch.h"
#include "platform/device/Vibration.h"
#include "platform/loop/Time.h"
#include "platform/loop/World.h"
#include "runtime/log/Debugger.h"

namespace KV {

void VibrateHelper::EnsureRead() {
  static bool resetRegistered = false;
  if (!resetRegistered) {
    // Set once and left alone by the reset below, so a second world does not register the callback
    // again.
    resetRegistered = true;
    // A new world is a new run: the switch is read again and the guard starts clear.
    engine::RegisterWorldReset([] {
      m_isRead = false;
      m_isVibrateOn = true;
      m_lastVibrateDuration = 0.f;
      m_nextCanVibrateTime = 0.f;
    });
  }
  if (m_isRead) return;
  m_isRead = true;
  m_isVibrateOn = StoredSwitch::Read(kSettingKey, true);
}

bool VibrateHelper::IsVibrateOn() {
  EnsureRead();
  return m_isVibrateOn;
}

void VibrateHelper::IsVibrateOn(bool value) {
  // Load first: otherwise the next query would do the first read and overwrite the value assigned
  // here.
  EnsureRead();
  m_isVibrateOn = value;
  // Not stored when the settings file could not be read: its values would be lost.
  StoredSwitch::Write(kSettingKey, value);
  if (!value) {
    Debugger::Log("[tovu] 关闭震动");
    engine::Vibration::Get().Cancel();
  } else {
    Debugger::Log("[tovu] 开启震动");
    m_lastVibrateDuration = 0.f;
    m_nextCanVibrateTime = 0.f;
  }
}

void VibrateHelper::SetVibrator(float duration) { SetVibrator(duration, true, kDefaultIntensity); }

void VibrateHelper::SetVibrator(float duration, bool force) { SetVibrator(duration, force, kDefaultIntensity); }

void VibrateHelper::SetVibrator(float duration, int intensity) { SetVibrator(duration, true, intensity); }

std::int64_t VibrateHelper::ToMilliseconds(float duration) {
  // The default rounding mode rounds half to even.
  return static_cast<std::int64_t>(std::llrint(static_cast<double>(duration * 1000.f)));
}

void VibrateHelper::SetVibrator(float duration, bool force, int intensity) {
  if (!IsVibrateOn()) return;
  if (force) {
    m_lastVibrateDuration = 0.f;
    m_nextCanVibrateTime = 0.f;
  }
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  // After a 0.5 s pulse at time 10 the guard ends at 10.5. At 10.2 an unforced 0.1 s pulse is
  // refused, while a 1.0 s pulse passes and moves the end to 11.2.
  if (now < m_nextCanVibrateTime && duration <= m_lastVibrateDuration) {
    Debugger::Log("[tovu] 上次震动未结束");
    return;
  }
  const std::int64_t ms = ToMilliseconds(duration);
  Debugger::Log("[tovu] 震动时间：{0} milliseconds = {1}", duration, ms);
  // Leaves before the guard is written, so a pulse too short to send does not block later ones.
  if (ms <= 0) return;
  engine::Vibration::Get().Vibrate(ms, intensity);
  m_lastVibrateDuration = duration;
  m_nextCanVibrateTime = now + duration;
}

}  // namespace KV
