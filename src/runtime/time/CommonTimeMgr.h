#pragma once
// The persistent timer service: steps every CommonTimer once per frame (game time), makes up for
// the time the application spent in the background, keeps a clock synchronised from an outside
// time stamp, and writes durations as text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/singleton/MonoSingleton.h"
#include "runtime/time/CommonTimer.h"
#include "runtime/time/DateTime.h"

class CommonTimeMgr : public KV::MonoSingleton<CommonTimeMgr> {
 public:
  // The synchronised clock runs eight hours ahead of the stamp it was given (UTC+8 wall time).
  static constexpr std::int64_t kClockShiftSeconds = 28800;
  static constexpr const char* zeroSeconds1 = "00:00:00";
  static constexpr const char* zeroSecondsChinese = "0秒";

  // Timers.
  void AddTimer(const std::shared_ptr<CommonTimer>& timer);
  void RemoveTimer(const std::shared_ptr<CommonTimer>& timer);
  // One frame's step of every timer, then the finished and stopped ones are dropped.
  void UpdateTimers(float deltaTime);

  // Clock. Only the first Init counts; afterwards the clock runs on real time since start-up.
  void Init(std::int64_t curTimeStamp);
  void UpdateDateTime();
  // The synchronised stamp, or the device's local wall time in seconds while unsynchronised.
  std::int64_t GetTimeStamp() const;
  static std::int64_t GetTimeStamp(KV::DateTime dt);
  static KV::DateTime GetDateTime(std::int64_t timeStamp);
  // Seconds from the epoch to the device's local date-time now.
  static std::int64_t LocalNowTimeStamp();

  // Duration texts (seconds in whole numbers; hours are not wrapped at a day).
  static std::string TimeToString(int seconds);
  static std::string TimeToShortString(int seconds, bool showMinutes = false, bool showHours = false);
  static std::string MillSecondTimeToShortString(float time);
  static std::string TimeToString_Chinese(int seconds);

  const std::vector<std::shared_ptr<CommonTimer>>& timers() const { return m_timers; }

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;

  std::vector<std::shared_ptr<CommonTimer>> m_timers;
  bool m_isGamePause = false;
  double m_pauseTime = 0.0;
  bool m_init = false;
  std::int64_t m_startTimeStamp = 0;
  double m_startTime = 0.0;
  KV::DateTime m_startDateTime = KV::kEpoch;
  std::int64_t m_nowTimeStamp = 0;

 private:
  // The index UpdateTimers is stepping, -1 outside the walk.
  std::ptrdiff_t m_walkIndex = -1;
};
