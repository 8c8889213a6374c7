/*
 * Turns a strength into a pulse length, then ignores requests until Update has counted that length
 * down in frame time.
 */
#include "feedback/VibrateMgr.h"

#include "feedback/VibrateHelper.h"
#include "platform/loop/Time.h"

void VibrateMgr::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_vibrateShortTime", m_vibrateShortTime);
  engine::Field(v, "m_vibrateMiddleTime", m_vibrateMiddleTime);
  engine::Field(v, "m_vibrateLongTime", m_vibrateLongTime);
}

void VibrateMgr::SetVibrate(EVibrateType type) {
  if (!m_canVibrate) return;
  float duration = 0.f;
  switch (type) {
    case EVibrateType::Short: duration = m_vibrateShortTime; break;
    case EVibrateType::Middle: duration = m_vibrateMiddleTime; break;
    case EVibrateType::Long: duration = m_vibrateLongTime; break;
  }
  m_vibrateTimeCount = duration;
  // This overload clears the helper's guard, so m_canVibrate is what stops pulses overlapping
  // here.
  KV::VibrateHelper::SetVibrator(duration);
  // Closed even when the helper sends nothing because the switch is off.
  m_canVibrate = false;
}

void VibrateMgr::UpdateTimeCount() {
  m_vibrateTimeCount -= engine::Time::deltaTime();
  if (m_vibrateTimeCount <= 0.f) m_canVibrate = true;
}

void VibrateMgr::Update() {
  if (!m_canVibrate) UpdateTimeCount();
}
