#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

// Date tables and parsers kept beside the screens' date utilities. Month
// indexes count from 0 (January) as the runtime's dates do; `monDays` takes
// the month 1-12 as Calendar does.
class Time {
 public:
  static constexpr std::array<const char*, 7> kWeekdaysEn = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
  static constexpr std::array<const char*, 7> kWeekdaysJa = {"日", "月", "火", "水", "木", "金", "土"};
  static constexpr std::array<const char*, 12> kMonthsEn = {"January", "February", "March",     "April",
                                                            "May",     "June",     "July",      "August",
                                                            "September", "October", "November", "December"};
  static constexpr std::array<const char*, 12> kMonthsJa = {"1月", "2月", "3月", "4月",  "5月",  "6月",
                                                            "7月", "8月", "9月", "10月", "11月", "12月"};

  Time() = delete;

  // The month index (0-11) of an English month name or its three-letter
  // form ("May", "Sep", "September"), nothing for any other text.
  static std::optional<int> monthIndex(std::string_view name);
  // "Fri, 09 May 2014 08:05:03 +0900" as that local time, the zone ignored;
  // any other text is read as `iso` reads it.
  static platform::Date rfc(std::string_view text);
  // Year, month (1-12), day, hours, minutes and seconds from the character
  // positions 0-3, 5-6, 8-9, 11-12, 14-15 and 17-18, as a local time; a part
  // that is missing or not digits counts as 0 (and rolls over as calendar
  // arithmetic does).
  static platform::Date iso(std::string_view text);
  // Whether `time` is not before `reference`; without a reference, today's
  // date (local) at 00:00 UTC.
  static bool limit(platform::Date time, std::optional<platform::Date> reference = std::nullopt);
  // The days of a month (1-12): February has 29 in years divisible by 4 but
  // not by 100, and in years divisible by 400.
  static int monDays(int year, int month);
};

}  // namespace qwd
