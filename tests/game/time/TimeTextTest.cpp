/*
 * Checks the static functions that turn a number of seconds into display text. The tests need no
 * world or manager instance, because each runs a table of inputs and expected strings through pure
 * calls. Where CommonTimeMgr and TimeHelper offer the same function, both go through the same
 * table, so a change to one has to be made to the other as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/time/CommonTimeMgr.h"
#include "runtime/time/TimeHelper.h"

namespace {

// Shared by the tests whose function takes only the seconds; the other tables need flags or a
// float and declare their own row.
struct SecondsCase {
  int seconds;
  const char* text;
};

TEST(TimeTextTest, TimeToStringPadsEveryFieldAndDoesNotWrapHours) {
  // A negative time reads as zero, and hours grow past two digits when needed: 360000 / 3600 =
  // 100.
  const SecondsCase cases[] = {{0, "00:00:00"},     {-5, "00:00:00"},    {1, "00:00:01"},
                               {3661, "01:01:01"},  {86399, "23:59:59"}, {90000, "25:00:00"},
                               {360000, "100:00:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommonTimeMgr::TimeToString(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(KV::TimeHelper::TimeToString(c.seconds), c.text) << c.seconds;
  }
}

TEST(TimeTextTest, TimeToShortStringShowsOnlyTheFieldsInUseOrAskedFor) {
  struct Case {
    int seconds;
    bool showMinutes, showHours;
    const char* text;
  };
  // Asking for hours brings the minutes along, so 5 becomes 00:00:05. A field in use shows without
  // being asked for: 7325 = 2 * 3600 + 2 * 60 + 5 gives 02:02:05 with only the minutes flag set.
  const Case cases[] = {{0, false, false, "00"},        {5, false, false, "05"},       {5, true, false, "00:05"},
                        {5, false, true, "00:00:05"},   {59, false, false, "59"},      {60, false, false, "01:00"},
                        {75, false, false, "01:15"},    {3599, false, false, "59:59"}, {3600, false, false, "01:00:00"},
                        {3605, false, false, "01:00:05"}, {7325, true, false, "02:02:05"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " " << c.showMinutes << c.showHours);
    EXPECT_EQ(CommonTimeMgr::TimeToShortString(c.seconds, c.showMinutes, c.showHours), c.text);
    EXPECT_EQ(KV::TimeHelper::TimeToShortString(c.seconds, c.showMinutes, c.showHours), c.text);
  }
  // With both flags left out, the helper must behave as if they were false.
  EXPECT_EQ(KV::TimeHelper::TimeToShortString(75), "01:15");
  EXPECT_EQ(KV::TimeHelper::TimeToShortString(5), "05");
}

TEST(TimeTextTest, MillSecondTimeToShortStringWritesSecondsAndHundredths) {
  struct Case {
    float time;
    const char* text;
  };
  // Seconds are not carried into minutes, so 125.5 stays 125.50. 0.07f has no exact binary form,
  // and its hundredths must still come out as 07.
  const Case cases[] = {{3.5f, "03.50"}, {0.f, "00.00"}, {12.25f, "12.25"}, {0.07f, "00.07"}, {125.5f, "125.50"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommonTimeMgr::MillSecondTimeToShortString(c.time), c.text) << c.time;
    EXPECT_EQ(KV::TimeHelper::MillSecondTimeToShortString(c.time), c.text) << c.time;
  }
  // Out of an int's range the whole part saturates instead of being undefined.
  EXPECT_EQ(CommonTimeMgr::MillSecondTimeToShortString(std::nanf("")), "00.00");
  // The whole part stops at 2000000000 and the hundredths read 00.
  EXPECT_EQ(CommonTimeMgr::MillSecondTimeToShortString(1e20f), "2000000000.00");
}

TEST(TimeTextTest, TimeToStringChineseLeavesOutZeroFields) {
  // 7205 is 2 hours and 5 seconds, so the empty minutes vanish from the middle. A total of zero or
  // less still needs some text and keeps the seconds field.
  const SecondsCase cases[] = {{0, "0秒"},       {-3, "0秒"},   {1, "1秒"},         {61, "1分1秒"}, {60, "1分"},
                               {3600, "1时"},    {3661, "1时1分1秒"}, {7205, "2时5秒"}, {90000, "25时"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CommonTimeMgr::TimeToString_Chinese(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(KV::TimeHelper::TimeToString_Chinese(c.seconds), c.text) << c.seconds;
  }
}

TEST(TimeTextTest, ConvertTimeStrCountsDaysIntoTheHours) {
  // 176461 is two days plus 3661 seconds: 48 + 1 hours, 1 minute and 1 second.
  const SecondsCase cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90000, "25:00:00"},
                               {176461, "49:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(KV::TimeHelper::ConvertTimeStr(c.seconds), c.text) << c.seconds;
}

}  // namespace
