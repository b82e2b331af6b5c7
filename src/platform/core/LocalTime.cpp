#include "platform/core/LocalTime.h"

#include <cmath>

namespace platform {

std::tm localCalendar(Date date) {
  std::time_t seconds = static_cast<std::time_t>(std::floor(static_cast<double>(date.ms) / 1000.0));
  std::tm tm{};
  localtime_r(&seconds, &tm);
  return tm;
}

int64_t localMs(int year, int month1, int day, int hour, int minute, int second) {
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
