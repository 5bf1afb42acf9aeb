// The seconds timer, the time and date texts and midnight.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime_test_support.h"
#include "screen/screen.h"

namespace screen {
namespace {

// Runs `main` on the headless host with its clock set to start at `date` (month-day-year) and
// `time`; callers carry readings out through captured variables and check them after the run.
HeadlessResult RunAt(const std::string& date, const std::string& time,
                     const std::function<void()>& main) {
  HeadlessOptions options;
  options.date = date;
  options.time = time;
  return RunHeadless(main, options);
}

// The reading is the nearest whole tick divided by 18.2: 09:05:07 is 32707 s or 595267.4 ticks,
// read as 595267, hence 32706.979.
TEST(TimerSeconds, RoundsToTheNearestClockTick) {
  struct Case {
    const char* start;
    double sleep;  // seconds slept before the reading
    float expected;
  };
  const Case cases[] = {
      {"00:00:01", 0, 0.98901099f},   // 18.2 ticks read as 18
      {"00:00:00", 0.03, 0.054945055f},  // 0.546 ticks read as 1
      {"12:00:00", 0, 43200.0f},
      {"09:05:07", 0, 32706.979f},
      {"23:59:59", 0.99, 0.0f},  // the last half tick before midnight is 0
  };
  for (const Case& c : cases) {
    // No case expects -1, so a run that never reaches the reading fails.
    float timer = -1;
    RunAt("01-01-2000", c.start, [&] {
      if (c.sleep > 0) SleepSeconds(c.sleep);
      timer = TimerSeconds();
    });
    EXPECT_FLOAT_EQ(timer, c.expected) << c.start << " + " << c.sleep;
  }
}

// Steps of 4 ms are far shorter than a tick (about 55 ms), so neighbouring readings are equal or
// one tick apart.
TEST(TimerSeconds, MovesOnlyFromTickToTick) {
  std::vector<float> readings;
  RunAt("01-01-2000", "10:00:00", [&] {
    for (int i = 0; i < 300; ++i) {
      readings.push_back(TimerSeconds());
      SleepSeconds(0.004);
    }
  });
  int changes = 0;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    // Each reading is a whole number of ticks, as near as a single gets.
    const double ticks = std::round(readings[i] * kTicksPerSecond);
    EXPECT_EQ(readings[i], static_cast<float>(ticks / kTicksPerSecond)) << readings[i];
    if (i > 0 && readings[i] != readings[i - 1]) {
      ++changes;
      // Near 36000 a float moves in steps of about 0.004, so the difference of two readings can
      // miss a tick's length slightly.
      EXPECT_NEAR(readings[i] - readings[i - 1], 1 / kTicksPerSecond, 0.01);
    }
  }
  EXPECT_GE(changes, 20);  // 1.2 seconds at 18.2 ticks a second
}

// The timer falls from about 86399.01 to 0.99 here, so SecondsSince has to make up the lost day: a
// plain subtraction would give about -86398.
TEST(TimerSeconds, ElapsedTimeIsRightAcrossMidnight) {
  float before = 0, after = 0, elapsed = 0;
  TextValue time, date;
  RunAt("12-31-1999", "23:59:59", [&] {
    before = TimerSeconds();
    SleepSeconds(2);
    after = TimerSeconds();
    elapsed = SecondsSince(before);
    time = TimeText();
    date = DateText();
  });
  EXPECT_GT(before, 86398.0f);
  EXPECT_LT(after, 1.1f);
  // Both readings are rounded to ticks, so the difference may be off by up to one.
  EXPECT_NEAR(elapsed, 2.0f, 1 / kTicksPerSecond);
  EXPECT_EQ(time, "00:00:01");
  EXPECT_EQ(date, "01-01-2000");
}

// The time text drops the fraction, where TimerSeconds rounds: 0.999 s still reads 00:00:00.
TEST(TimeAndDateText, TwoDigitFieldsAndAFourDigitYear) {
  struct Case {
    const char* date;
    const char* time;
    double sleep;
    const char* time_text;
    const char* date_text;
  };
  const Case cases[] = {
      {"03-07-2025", "09:05:07", 0, "09:05:07", "03-07-2025"},
      {"02-28-2024", "23:59:59", 2, "00:00:01", "02-29-2024"},  // a leap day
      {"02-28-2023", "23:59:59", 2, "00:00:01", "03-01-2023"},
      {"01-01-2000", "00:00:00", 0.999, "00:00:00", "01-01-2000"},  // whole seconds
  };
  for (const Case& c : cases) {
    TextValue time, date;
    RunAt(c.date, c.time, [&] {
      if (c.sleep > 0) SleepSeconds(c.sleep);
      time = TimeText();
      date = DateText();
    });
    EXPECT_EQ(time, c.time_text) << c.date << " " << c.time;
    EXPECT_EQ(date, c.date_text) << c.date << " " << c.time;
  }
}

}  // namespace
}  // namespace screen
