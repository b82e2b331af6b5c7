/*
 * Breaks an instant into display texts, once by the local calendar and once by UTC. Both ways
 * share one formatter, called with a different hour width, and copy its result into the public
 * fields. `nowTime` reads the clock once, so both sets describe the same instant.
 */
#include "utils/TodayTimer.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "connector/Utils.h"
#include "platform/core/LocalTime.h"

namespace qwd {

namespace {

// The width is a minimum: 5 at width 2 becomes "05", while 2014 keeps all four digits.
std::string padded(long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*ld", width, value);
  return buf;
}

int millisOf(platform::Date at) {
  const auto ms = static_cast<long long>(at.ms % 1000);
  return static_cast<int>(ms < 0 ? ms + 1000 : ms);
}

struct Texts {
  std::string year, month, date, hours, minutes, seconds, milliseconds, monthName, weekName;
  int day;
};

Texts textsOf(const std::tm& tm, int millis, int hourWidth) {
  // `std::tm` counts years from 1900 and months from 0, so 114 and 4 become "2014" and "5".
  return {padded(tm.tm_year + 1900, 2),
          std::to_string(tm.tm_mon + 1),
          padded(tm.tm_mday, 2),
          padded(tm.tm_hour, hourWidth),
          padded(tm.tm_min, 2),
          padded(tm.tm_sec, 2),
          padded(millis, 3),
          TodayTimer::kMonthNames[tm.tm_mon],
          TodayTimer::kWeekNames[tm.tm_wday],
          tm.tm_wday};
}

}  // namespace

void TodayTimer::nowTime() {
  const platform::Date now = Utils::now();
  setLocal(now);
  setUtc(now);
}

void TodayTimer::setTime(int y, int m, int d) {
  setLocal(platform::Date{platform::localMs(y, m, d, 0, 0, 0)});
}

void TodayTimer::setLocal(platform::Date at) {
  Texts t = textsOf(platform::localCalendar(at), millisOf(at), 1);
  year = t.year, month = t.month, date = t.date, day = t.day, hours = t.hours, minutes = t.minutes;
  seconds = t.seconds, milliseconds = t.milliseconds, monthName = t.monthName, weekName = t.weekName;
}

void TodayTimer::setUtc(platform::Date at) {
  // Floored, not truncated, to agree with `millisOf` before 1970: -1 ms is second -1 with 999 ms,
  // where truncation would give second 0.
  std::time_t s = static_cast<std::time_t>(std::floor(static_cast<double>(at.ms) / 1000.0));
  std::tm tm{};
  gmtime_r(&s, &tm);
  Texts t = textsOf(tm, millisOf(at), 2);
  UTCyear = t.year, UTCmonth = t.month, UTCdate = t.date, UTCday = t.day, UTChours = t.hours;
  UTCminutes = t.minutes, UTCseconds = t.seconds, UTCmilliseconds = t.milliseconds;
  UTCmonthName = t.monthName, UTCweekName = t.weekName;
}

}  // namespace qwd
