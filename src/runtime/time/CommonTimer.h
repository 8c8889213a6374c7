#pragma once
// One countdown, stepped once per frame by CommonTimeMgr. It ticks once per second with the whole
// seconds still to go, finishes once when the time runs out, and can be told how long the
// application spent in the background.
//
// Timers are shared: the manager and whoever wants to stop one hold the same object, and the
// manager recognises a timer by identity (adding it twice keeps one entry).
#include <functional>
#include <limits>
#include <memory>

class CommonTimer {
 public:
  using PerSecondsFn = std::function<void(int remainSeconds)>;
  using FinishFn = std::function<void()>;
  using ForegroundFn = std::function<void(int backgroundSeconds)>;

  // The "endless" length: the largest finite float.
  static constexpr float kEndless = std::numeric_limits<float>::max();

  // No time left, no callbacks: finishes at its first update.
  CommonTimer() = default;
  // A countdown of `times` seconds. With playPerActionStart, perSeconds hears floor(times) at once.
  CommonTimer(float times, PerSecondsFn perSeconds, bool playPerActionStart, FinishFn finish = nullptr,
              ForegroundFn onEnterForeground = nullptr);
  // A timer that never runs out. Having no remaining time worth showing, it reports the whole
  // seconds it has been running instead: 0 at the start, then 1, 2, 3 ... at its ticks.
  CommonTimer(PerSecondsFn perSeconds, bool playPerActionStart, ForegroundFn onEnterForeground = nullptr);

  template <class... Args>
  static std::shared_ptr<CommonTimer> Make(Args&&... args) {
    return std::make_shared<CommonTimer>(std::forward<Args>(args)...);
  }

  // The per-frame step with the frame's (game) delta time.
  void Update(float deltaTime);
  // Ends the countdown without the finish callback; the manager drops it at the end of the frame.
  void Stop() { m_finish = true; }
  // Accounts for time spent in the background. Missed ticks are not replayed: at most one tick
  // fires at the next update, and a countdown that ran out finishes then.
  void OnGameRunInForeground(float backgroundTime);

  bool IsEndless() const { return m_isEndless; }

  float m_remainTime = 0.f;
  bool m_finish = false;
  float m_secondsTime = 0.f;
  float m_interval = 1.f;
  PerSecondsFn m_perSeconds;
  FinishFn m_onFinish;
  ForegroundFn m_onEnterForeground;

 private:
  // What a tick reports: the ceiling of the remaining time, or the running seconds when endless.
  int TickValue() const;

  bool m_isEndless = false;
  float m_runTime = 0.f;  // seconds run, for the endless timer's ticks
};
