#pragma once

#include <optional>
#include <string>

namespace qwd {

// One day of a month calendar.
class CalendarDate {
 public:
  // Throws platform::Error unless month is 1-12 and day lies in that month.
  CalendarDate(unsigned year, unsigned month, unsigned day);

  unsigned year, month, day;
  // The ordinal of its weekday within the month: days 1-7 are week 1, 8-14
  // week 2, and so on.
  unsigned week;
  // 0 (Sunday) ... 6 (Saturday).
  unsigned weekday;
  // The holiday's name, set by Calendar; absent on a working day.
  std::optional<std::string> holiday;

  // The days of a month of the Gregorian calendar.
  static unsigned daysInMonth(unsigned year, unsigned month);
};

}  // namespace qwd
