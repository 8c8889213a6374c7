/*
 * Steps one timer on two counts: the seconds gathered towards the next tick, and the time left, or
 * the time run when endless. Update fires the ticks a frame has earned before taking that frame
 * off the remaining time, so the last tick comes ahead of the finish callback. After a stay in the
 * background the counts are adjusted, and the next Update acts on them.
 */
#include "runtime/time/CommonTimer.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole seconds as an int, saturating instead of overflowing for huge values.
int ClampToInt(double seconds) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  // std::clamp lets NaN through, and casting NaN to int is undefined.
  if (std::isnan(seconds)) return 0;
  return static_cast<int>(std::clamp(seconds, kMin, kMax));
}

}  // namespace

CommonTimer::CommonTimer(float times, PerSecondsFn perSeconds, bool playPerActionStart, FinishFn finish,
                         ForegroundFn onEnterForeground)
    : m_remainTime(times),
      m_perSeconds(std::move(perSeconds)),
      m_onFinish(std::move(finish)),
      m_onEnterForeground(std::move(onEnterForeground)) {
  if (playPerActionStart && m_perSeconds) m_perSeconds(ClampToInt(std::floor(times)));
}

CommonTimer::CommonTimer(PerSecondsFn perSeconds, bool playPerActionStart, ForegroundFn onEnterForeground)
    : m_remainTime(kEndless),
      m_perSeconds(std::move(perSeconds)),
      m_onEnterForeground(std::move(onEnterForeground)),
      m_isEndless(true) {
  if (playPerActionStart && m_perSeconds) m_perSeconds(0);
}

int CommonTimer::TickValue() const {
  if (m_isEndless) return ClampToInt(std::floor(m_runTime));
  return ClampToInt(std::ceil(m_remainTime));
}

void CommonTimer::Update(float deltaTime) {
  if (m_finish) return;
  m_secondsTime += deltaTime;
  if (m_isEndless) m_runTime += deltaTime;
  while (m_secondsTime >= m_interval) {
    m_secondsTime -= m_interval;
    // This frame is not yet deducted: 3 seconds in frames of 0.5 first tick with 2.5 left and
    // report 3, then 2, then 1.
    if (m_perSeconds) m_perSeconds(TickValue());
    // Stopped from inside its own tick: no more ticks and no finish callback.
    if (m_finish) return;
  }
  if (m_isEndless) return;  // the largest float minus a frame is still the largest float
  m_remainTime -= deltaTime;
  if (m_remainTime <= 0.f) {
    // Set before the callback, so a nested Update returns at once instead of finishing twice.
    m_finish = true;
    if (m_onFinish) m_onFinish();
  }
}

void CommonTimer::OnGameRunInForeground(float backgroundTime) {
  if (m_onEnterForeground) m_onEnterForeground(ClampToInt(std::floor(backgroundTime)));
  if (!m_isEndless) m_remainTime = std::max(0.f, m_remainTime - backgroundTime);
  m_runTime += backgroundTime;
  // Capped at one interval: 0.4 + 30 becomes 1, which earns a single tick.
  m_secondsTime = std::min(m_secondsTime + backgroundTime, m_interval);
}
