#include "runtime/time/CommonTimeMgr.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/loop/Time.h"
#include "runtime/util/Format.h"

void CommonTimeMgr::AddTimer(const std::shared_ptr<CommonTimer>& timer) {
  if (!timer) return;
  if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()) return;
  m_timers.push_back(timer);
}

void CommonTimeMgr::RemoveTimer(const std::shared_ptr<CommonTimer>& timer) {
  auto it = std::find(m_timers.begin(), m_timers.end(), timer);
  if (it == m_timers.end()) return;
  // Removed during the walk at or before the timer being stepped: the walk steps back with the
  // list, or the timer after it would miss this frame's time.
  if (it - m_timers.begin() <= m_walkIndex) --m_walkIndex;
  m_timers.erase(it);
}

void CommonTimeMgr::Update() {
  UpdateDateTime();
  UpdateTimers(engine::Time::deltaTime());
}

void CommonTimeMgr::UpdateTimers(float deltaTime) {
  // By index, re-reading the length: timers added by a callback run in this same frame. The step
  // holds its own share so a callback that removes the timer cannot free it under its feet.
  for (m_walkIndex = 0; m_walkIndex < static_cast<std::ptrdiff_t>(m_timers.size()); ++m_walkIndex) {
    std::shared_ptr<CommonTimer> timer = m_timers[static_cast<std::size_t>(m_walkIndex)];
    timer->Update(deltaTime);
  }
  m_walkIndex = -1;
  std::erase_if(m_timers, [](const std::shared_ptr<CommonTimer>& t) { return t->m_finish; });
}

void CommonTimeMgr::OnApplicationPause(bool paused) {
  if (!paused) return;  // the return is accounted for when focus comes back
  m_isGamePause = true;
  m_pauseTime = engine::Time::realtimeSinceStartup();
}

void CommonTimeMgr::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus || !m_isGamePause) return;
  m_isGamePause = false;
  const double background = engine::Time::realtimeSinceStartup() - m_pauseTime;
  // A copy: a foreground callback may add or remove timers.
  const auto timers = m_timers;
  for (const auto& timer : timers) timer->OnGameRunInForeground(static_cast<float>(background));
  m_pauseTime = 0.0;
}

void CommonTimeMgr::Init(std::int64_t curTimeStamp) {
  if (m_init) return;
  m_init = true;
  m_startTimeStamp = m_nowTimeStamp = curTimeStamp + kClockShiftSeconds;
  m_startTime = engine::Time::realtimeSinceStartup();
  UpdateDateTime();
}

void CommonTimeMgr::UpdateDateTime() {
  if (!m_init) return;
  const double elapsed = engine::Time::realtimeSinceStartup() - m_startTime;
  m_nowTimeStamp = m_startTimeStamp + static_cast<std::int64_t>(std::trunc(elapsed));
}

std::int64_t CommonTimeMgr::GetTimeStamp() const {
  return m_nowTimeStamp != 0 ? m_nowTimeStamp : LocalNowTimeStamp();
}

std::int64_t CommonTimeMgr::LocalNowTimeStamp() {
  // The local wall time read as if it were UTC: seconds from the epoch to the local date-time.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(timegm(&local));
}

std::int64_t CommonTimeMgr::GetTimeStamp(KV::DateTime dt) {
  return std::chrono::duration_cast<std::chrono::seconds>(dt - KV::kEpoch).count();
}

KV::DateTime CommonTimeMgr::GetDateTime(std::int64_t timeStamp) {
  return KV::kEpoch + std::chrono::seconds(timeStamp);
}

std::string CommonTimeMgr::TimeToString(int seconds) {
  if (seconds <= 0) return zeroSeconds1;
  return KV::Format("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string CommonTimeMgr::TimeToShortString(int seconds, bool showMinutes, bool showHours) {
  const int h = seconds / 3600;
  const int m = seconds % 3600 / 60;
  const int r = seconds % 60;
  if (seconds >= 3600 || showHours) return KV::Format("{0:d2}:{1:d2}:{2:d2}", h, m, r);
  if (seconds % 3600 >= 60 || showMinutes) return KV::Format("{0:d2}:{1:d2}", m, r);
  return KV::Format("{0:d2}", r);
}

std::string CommonTimeMgr::MillSecondTimeToShortString(float time) {
  // Keep the conversion to int defined for NaN and times beyond its range.
  if (!(std::fabs(time) < 2e9f)) time = std::isnan(time) ? 0.f : std::copysign(2e9f, time);
  const int whole = static_cast<int>(time);
  const int centis = static_cast<int>((time - static_cast<float>(whole)) * 100.f);
  return KV::Format("{0:d2}.{1:d2}", whole, centis);
}

std::string CommonTimeMgr::TimeToString_Chinese(int seconds) {
  if (seconds <= 0) return zeroSecondsChinese;
  std::string out;
  if (seconds >= 3600) out += KV::Format("{0}时", seconds / 3600);
  if (seconds % 3600 >= 60) out += KV::Format("{0}分", seconds % 3600 / 60);
  if (seconds % 60 > 0) out += KV::Format("{0}秒", seconds % 60);
  return out;
}
