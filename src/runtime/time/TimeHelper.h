#pragma once
// Static time helpers: the millisecond time stamp of save records and order ids, a span as
// "hours:minutes:seconds", and shortcuts to CommonTimeMgr's clock and duration texts.
#include <cstdint>
#include <string>

#include "runtime/time/DateTime.h"

namespace KV {

class TimeHelper {
 public:
  // Milliseconds from 1970-01-01 00:00:00 UTC to now (UTC), rounded, as plain digits.
  static std::string GetTimeStamp();
  // "{0:D2}:{1:D2}:{2:D2}" with the total hours (days included), minutes and seconds.
  static std::string ConvertTimeStr(int time);

  // CommonTimeMgr's clock (created on first use). While the service is shutting down there is
  // no clock to ask, and the device's local time stands in.
  static std::int64_t GetTimeStampInt();
  static DateTime GetDateTime(std::int64_t timeStamp);
  static std::int64_t GetTimeStamp(DateTime dt);
  // The midnight that starts the day of GetDateTime(timeStamp).
  static DateTime GetDateTimeInDay(std::int64_t timeStamp);

  static std::string TimeToString(int seconds);
  static std::string TimeToShortString(int seconds, bool showMinutes, bool showHours);
  static std::string TimeToShortString(int seconds);
  static std::string MillSecondTimeToShortString(float time);
  static std::string TimeToString_Chinese(int seconds);
};

}  // namespace KV
