#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "utils/CalendarDate.h"

namespace qwd {

// Month calendars with Japan's public holidays: fixed dates, Monday rules
// (the n-th Monday), the equinoxes, substitute holidays and the day between
// two holidays in September. Class-level only; every calendar built is kept
// for the run.
class Calendar {
 public:
  static constexpr const char* EQUINOX_SPRING = "春分の日";
  static constexpr const char* EQUINOX_AUTUMN = "秋分の日";
  static constexpr const char* HOLIDAY_IN_LIEU = "振替休日";
  static constexpr const char* HOLIDAY_BY_LAW = "国民の休日";
  static constexpr const char* SUN = "Sun";
  static constexpr const char* MON = "Mon";
  static constexpr const char* TUE = "Tue";
  static constexpr const char* WED = "Wed";
  static constexpr const char* THU = "Thu";
  static constexpr const char* FRI = "Fri";
  static constexpr const char* SAT = "Sat";
  static constexpr const char* NONE = "none";
  static constexpr const char* HOLI = "holiday";

  // A month: index 0 is empty, indexes 1 ... n hold the days.
  using Month = std::vector<std::optional<CalendarDate>>;

  Calendar() = delete;

  // The calendar of the month (1-12), holidays named; null for a year before
  // 2000. Later calls for the same month return the same calendar. Throws
  // platform::Error for a month outside 1-12.
  static std::shared_ptr<const Month> create(unsigned year, unsigned month);
  // The key a month is kept under: "m" + year + two-digit month (m201405).
  static std::string keyOf(unsigned year, unsigned month);
  // The day of the spring resp. autumn equinox of a year.
  static unsigned springEquinox(unsigned year);
  static unsigned autumnEquinox(unsigned year);
  // Forgets every calendar built.
  static void resetClassState();

 private:
  static std::map<std::string, std::shared_ptr<const Month>>& built();
};

}  // namespace qwd
