#pragma once

#include <string>

#include "platform/core/Value.h"

namespace qwd {

// Now, or a given day, as ready-made texts for the screens: lists print
// `year` + "/" + `month` + "/" + `date` (2014/5/09), the entrance page takes
// `day` for the day's colosseum icon. Local fields follow the time zone (TZ).
class TodayTimer {
 public:
  static constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
  static constexpr const char* kWeekNames[7] = {"(日)", "(月)", "(火)", "(水)", "(木)", "(金)", "(土)"};

  // Every field from the current time of the loop's clock (the system clock
  // without a loop).
  void nowTime();
  // The local fields of that day at 00:00:00.000; the UTC fields stay. Out of
  // range values roll over as calendar arithmetic does (month 13 is January
  // of the next year, day 0 the last day of the month before).
  void setTime(int year, int month, int day);

  // Local fields.
  std::string year;      // its digits; a leading "0" only below 10
  std::string month;     // 1-12, no leading zero
  std::string date;      // two digits
  int day = 0;           // weekday, 0 (Sunday) ... 6 (Saturday)
  std::string hours;     // 0-23, no leading zero
  std::string minutes, seconds;  // two digits
  std::string milliseconds;      // three digits
  std::string monthName;         // "January" ... "December"
  std::string weekName;          // "(日)" ... "(土)"
  // The same in UTC; `UTChours` has two digits.
  std::string UTCyear, UTCmonth, UTCdate;
  int UTCday = 0;
  std::string UTChours, UTCminutes, UTCseconds, UTCmilliseconds, UTCmonthName, UTCweekName;

 private:
  void setLocal(platform::Date at);
  void setUtc(platform::Date at);
};

}  // namespace qwd
