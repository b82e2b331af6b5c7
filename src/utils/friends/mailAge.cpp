/*
 * Turns moments into local calendar days and leaves the counting to AfterDayChecker; the remaining
 * functions turn the resulting age, or its absence, into screen text.
 */
#include "utils/friends/mailAge.h"

#include "platform/core/LocalTime.h"
#include "utils/AfterDayChecker.h"
#include "utils/Calendar.h"
#include "utils/TodayTimer.h"

namespace qwd {

std::optional<int> mailAge::days(platform::Date sent, platform::Date today) {
  const std::tm now = platform::localCalendar(today);
  const std::tm then = platform::localCalendar(sent);
  TodayTimer earlier;
  // std::tm counts years from 1900 and months from 0, so March 2014 arrives as 114 and 2.
  earlier.setTime(then.tm_year + 1900, then.tm_mon + 1, then.tm_mday);
  // The length belongs to the month the mail was sent in, and stays 31 when Calendar yields no
  // month.
  int length = 31;
  if (auto month = Calendar::create(static_cast<unsigned>(then.tm_year + 1900), static_cast<unsigned>(then.tm_mon + 1)))
    length = static_cast<int>(month->size()) - 1;
  AfterDayChecker checker(platform::Value(static_cast<double>(now.tm_year + 1900)),
                          platform::Value(static_cast<double>(now.tm_mon + 1)),
                          platform::Value(static_cast<double>(now.tm_mday)), earlier, length);
  return checker.dayCheck();
}

std::string mailAge::number(std::optional<int> age) {
  // Age 0 and no age both give an empty number; only the unit tells them apart.
  if (!age || *age == 0) return "";
  return std::to_string(*age);
}

std::string mailAge::unit(std::optional<int> age) { return age && *age == 0 ? TODAY : DAYS_AGO; }

std::string mailAge::dayText(platform::Date at) {
  const std::tm t = platform::localCalendar(at);
  TodayTimer day;
  day.setTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return day.year + "/" + day.month + "/" + day.date;
}

}  // namespace qwd
