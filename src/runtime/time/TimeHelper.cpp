/*
 * Gives static access to the clock and duration texts of CommonTimeMgr, mostly by plain
 * forwarding. The millisecond stamp reads the system clock directly, so it does not follow the
 * manager's synchronised time.
 */
#include "runtime/time/TimeHelper.h"

#include <chrono>

#include "runtime/time/CommonTimeMgr.h"
#include "runtime/util/Format.h"

namespace KV {

std::string TimeHelper::GetTimeStamp() {
  using namespace std::chrono;
  const auto ms = round<milliseconds>(system_clock::now().time_since_epoch());
  return std::to_string(ms.count());
}

std::string TimeHelper::ConvertTimeStr(int time) {
  // Hours are not wrapped at a day: 90061 seconds give 25, 1 and 1. Unlike TimeToString, zero and
  // negative spans get no fixed text.
  return Format("{0:D2}:{1:D2}:{2:D2}", time / 3600, time % 3600 / 60, time % 60);
}

std::int64_t TimeHelper::GetTimeStampInt() {
  // Instance() returns null once the manager is gone and shutting down, so the pointer must be
  // tested on each call.
  if (CommonTimeMgr* mgr = CommonTimeMgr::Instance()) return mgr->GetTimeStamp();
  return CommonTimeMgr::LocalNowTimeStamp();
}

DateTime TimeHelper::GetDateTime(std::int64_t timeStamp) { return CommonTimeMgr::GetDateTime(timeStamp); }

std::int64_t TimeHelper::GetTimeStamp(DateTime dt) { return CommonTimeMgr::GetTimeStamp(dt); }

DateTime TimeHelper::GetDateTimeInDay(std::int64_t timeStamp) {
  // floor rounds towards the past, also before 1970: 90000 gives 1970-01-02 00:00:00, and -1 gives
  // 1969-12-31 00:00:00.
  return std::chrono::floor<std::chrono::days>(GetDateTime(timeStamp));
}

std::string TimeHelper::TimeToString(int seconds) { return CommonTimeMgr::TimeToString(seconds); }

std::string TimeHelper::TimeToShortString(int seconds, bool showMinutes, bool showHours) {
  return CommonTimeMgr::TimeToShortString(seconds, showMinutes, showHours);
}

std::string TimeHelper::TimeToShortString(int seconds) { return CommonTimeMgr::TimeToShortString(seconds, false, false); }

std::string TimeHelper::MillSecondTimeToShortString(float time) {
  return CommonTimeMgr::MillSecondTimeToShortString(time);
}

std::string TimeHelper::TimeToString_Chinese(int seconds) { return CommonTimeMgr::TimeToString_Chinese(seconds); }

}  // namespace KV
