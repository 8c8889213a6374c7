/*
 * Checks the game clock of CommonTimeMgr and the date conversions of TimeHelper. The tests move
 * real time forward by hand in the test world, so elapsed seconds are exact, while comparisons
 * with the device's own clock allow a small tolerance. The manager holds the synchronised state:
 * Init sets the base, UpdateDateTime or a world step brings the stamp up to date, and the helper
 * reads the same clock. Before synchronisation, and once the application is quitting, local device
 * time is expected instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/loop/Application.h"
#include "runtime/time/CommonTimeMgr.h"
#include "runtime/time/TimeHelper.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono;

class TimeClockTest : public farmtest::WorldTest {
 protected:
  CommonTimeMgr& mgr() { return *CommonTimeMgr::Instance(); }
};

TEST_F(TimeClockTest, TheSynchronisedClockRunsEightHoursAheadOnRealTime) {
  world().AdvanceRealTime(5.0);
  // The five seconds that passed before this call must not be added: the stamp counts from the
  // moment of synchronisation. 28800 is 8 * 3600, the eight hours.
  mgr().Init(1'700'000'000);
  EXPECT_EQ(mgr().GetTimeStamp(), 1'700'000'000 + 28800);
  EXPECT_EQ(KV::TimeHelper::GetTimeStampInt(), 1'700'000'000 + 28800);

  mgr().Init(5);  // only the first synchronisation counts
  world().AdvanceRealTime(2.7);
  mgr().UpdateDateTime();
  EXPECT_EQ(mgr().GetTimeStamp(), 1'700'000'000 + 28800 + 2) << "whole seconds, truncated";

  // 2.7 + 0.5 makes at least 3.2 seconds since the first Init, which truncates to 3.
  world().AdvanceRealTime(0.5);  // the frame's own update moves it on
  world().Step(0.1f);
  EXPECT_EQ(mgr().GetTimeStamp(), 1'700'000'000 + 28800 + 3);
}

TEST_F(TimeClockTest, UnsynchronisedTheClockReadsTheDevicesLocalTime) {
  EXPECT_FALSE(mgr().m_init);
  EXPECT_EQ(mgr().m_nowTimeStamp, 0);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the offset from UTC in seconds, so the sum is a stamp that reads as local wall
  // time.
  const std::int64_t expected = static_cast<std::int64_t>(now) + local.tm_gmtoff;
  // The two clock reads happen at different moments, so a second may turn between them.
  EXPECT_LE(std::llabs(mgr().GetTimeStamp() - expected), 2);
  world().AdvanceRealTime(100.0);
  mgr().UpdateDateTime();
  EXPECT_LE(std::llabs(mgr().GetTimeStamp() - expected), 2) << "real time since start-up is not the clock yet";
}

TEST_F(TimeClockTest, DateTimesAndStampsConvertBothWays) {
  const KV::DateTime dt = KV::TimeHelper::GetDateTime(90061);  // 1970-01-02 01:01:01
  const year_month_day day{floor<days>(dt)};
  EXPECT_EQ(day, year{1970} / January / 2);
  EXPECT_EQ(KV::TimeHelper::GetTimeStamp(dt), 90061);
  EXPECT_EQ(KV::TimeHelper::GetTimeStamp(KV::kEpoch), 0);
  // The time of day is dropped: 90061 goes back to 86400, the start of day two, and 86399 to 0.
  EXPECT_EQ(KV::TimeHelper::GetTimeStamp(KV::TimeHelper::GetDateTimeInDay(90061)), 86400);
  EXPECT_EQ(KV::TimeHelper::GetTimeStamp(KV::TimeHelper::GetDateTimeInDay(86399)), 0);
  // Beyond 2038 the stamps still fit.
  const std::int64_t far = 4'102'444'800;  // 2100-01-01
  EXPECT_EQ(year_month_day{floor<days>(KV::TimeHelper::GetDateTime(far))}, year{2100} / January / 1);
}

TEST_F(TimeClockTest, TheMillisecondStampIsThirteenDigitsOfUtcNow) {
  // The stamp must fall between two readings taken around the call, so no fixed time is needed.
  const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::string stamp = KV::TimeHelper::GetTimeStamp();
  const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  ASSERT_EQ(stamp.size(), 13u);
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
  const long long value = std::stoll(stamp);
  EXPECT_GE(value, before);
  EXPECT_LE(value, after + 1);
}

TEST_F(TimeClockTest, WhileShuttingDownTheHelperFallsBackToLocalTimeAndCreatesNothing) {
  // If the synchronised clock were still read after Quit, the result would be near 29800, far from
  // today's local time.
  mgr().Init(1000);
  engine::Application::Quit();
  EXPECT_EQ(CommonTimeMgr::Instance(), nullptr);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_LE(std::llabs(KV::TimeHelper::GetTimeStampInt() - (now + local.tm_gmtoff)), 2);
  int services = 0;
  world().scenes().VisitObjects(true, [&](const engine::GameObject& go) {
    services += go.GetComponent<CommonTimeMgr>() != nullptr;
    return true;
  });
  EXPECT_EQ(services, 1) << "the old service object stays; no second one is made";
}

}  // namespace
