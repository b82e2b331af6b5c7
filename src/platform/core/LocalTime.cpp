#include "platform/core/LocalTime.h"

#include <cmath>

namespace platform {

namespace {

bool isLeapYear(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t year, int month1) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month1 == 2 && isLeapYear(year) ? 29 : kDays[month1 - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int month1, int day) {
  y -= month1 <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (month1 > 2 ? month1 - 3 : month1 + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

bool offsetAt(std::time_t t, long& offset) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  offset = tm.tm_gmtoff;
  return true;
}

// A time zone changes its offset by a few hours at most (daylight saving,
// a change of zone); no offset holding this long either side of a moment
// means the local time has no other reading.
constexpr std::time_t kSteadyAround = 6 * 3600;

// The one moment a plain local calendar time names, where the zone's offset
// holds steady around it; false where mktime has to decide (fields out of
// range, a skipped or repeated hour, a zone the arithmetic does not match).
bool steadyLocalSeconds(int year, int month1, int day, int hour, int minute, int second, std::time_t& out) {
  if (month1 < 1 || month1 > 12 || day < 1 || day > daysInMonth(year, month1) || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  const int64_t asUtc = daysFromCivil(year, month1, day) * 86400 + hour * 3600 + minute * 60 + second;
  long offset = 0;
  if (!offsetAt(static_cast<std::time_t>(asUtc), offset)) return false;
  const auto t = static_cast<std::time_t>(asUtc - offset);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  if (tm.tm_year != year - 1900 || tm.tm_mon != month1 - 1 || tm.tm_mday != day || tm.tm_hour != hour ||
      tm.tm_min != minute || tm.tm_sec != second)
    return false;
  long before = 0, after = 0;
  if (!offsetAt(t - kSteadyAround, before) || !offsetAt(t + kSteadyAround, after)) return false;
  if (before != tm.tm_gmtoff || after != tm.tm_gmtoff) return false;
  out = t;
  return true;
}

}  // namespace

std::tm localCalendar(Date date) {
  std::time_t seconds = static_cast<std::time_t>(std::floor(static_cast<double>(date.ms) / 1000.0));
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return tm;
}

int64_t localMs(int year, int month1, int day, int hour, int minute, int second) {
  // mktime reads the zone anew on every call (a file lookup each time where
  // TZ is unset), which made reading thousands of owned cards' dates slow;
  // a time the zone's offset holds steady around is found without it.
  if (std::time_t t = 0; steadyLocalSeconds(year, month1, day, hour, minute, second, t))
    return static_cast<int64_t>(t) * 1000;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month1 - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

}  // namespace platform
