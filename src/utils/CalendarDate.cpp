/*
 * Checks a date against the Gregorian calendar and derives its weekday and its week within the
 * month. The constructor validates before computing the weekday, whose arithmetic relies on a real
 * month and day.
 */
#include "utils/CalendarDate.h"

#include "platform/core/Error.h"

namespace qwd {

namespace {

// The weekday of a Gregorian date (0 Sunday), from its day count since
// 1970-01-01 (a Thursday).
unsigned weekdayOf(unsigned year, unsigned month, unsigned day) {
  // Counts years from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long m = static_cast<long>(month);
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<long>(day) - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = era * 146097 + doe - 719468;
  // The remainder can be -6 to 6, and adding 11 makes it positive before the cast. Day 0 gives 11
  // % 7 = 4, a Thursday.
  return static_cast<unsigned>(((days % 7) + 11) % 7);
}

}  // namespace

unsigned CalendarDate::daysInMonth(unsigned year, unsigned month) {
  static constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw platform::Error("a month is 1 to 12, not " + std::to_string(month));
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

CalendarDate::CalendarDate(unsigned y, unsigned m, unsigned d)
    : year(y), month(m), day(d), week((d - 1) / 7 + 1), weekday(0) {
  // daysInMonth throws for a bad month here, before weekdayOf runs.
  if (d < 1 || d > daysInMonth(y, m))
    throw platform::Error("no day " + std::to_string(d) + " in " + std::to_string(y) + "/" + std::to_string(m));
  weekday = weekdayOf(y, m, d);
}

}  // namespace qwd
