/*
 * Builds a month of dated days and names its holidays in passes whose order matters. Fixed dates,
 * equinoxes and Monday rules come first, then the substitutes that depend on them, then the
 * September day between two holidays. The finished month is stored by key and shared, as const,
 * with later callers.
 */
#include "utils/Calendar.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Error.h"

namespace qwd {

namespace {

// Fixed holidays and Monday rules by month. A key is a day number, or "Mon"
// and the ordinal of the Monday; the equinoxes are added when a month is built.
const std::map<unsigned, std::map<std::string, std::string>>& holidayTable() {
  static const std::map<unsigned, std::map<std::string, std::string>> table = {
      {1, {{"1", "元旦"}, {"Mon2", "成人の日"}}},
      {2, {{"11", "建国記念の日"}}},
      {4, {{"29", "昭和の日"}}},
      {5, {{"3", "憲法記念日"}, {"4", "みどりの日"}, {"5", "こどもの日"}}},
      {7, {{"Mon3", "海の日"}}},
      {9, {{"Mon3", "敬老の日"}}},
      {10, {{"Mon2", "体育の日"}}},
      {11, {{"3", "文化の日"}, {"23", "勤労感謝の日"}}},
      {12, {{"23", "天皇誕生日"}}},
  };
  return table;
}

// The months whose Sunday holidays move to the next day.
bool hasSubstitutes(unsigned month) {
  // May is left out because create treats its three holidays in a row separately.
  return month == 1 || month == 2 || month == 3 || month == 4 || month == 9 || month == 11 || month == 12;
}

unsigned equinox(double base, unsigned year) {
  // For spring 2014 y is 34: 20.8431 + 8.2346 - 8 = 21.08, which gives the 21st. The floor of y /
  // 4 takes back the days that leap years add.
  const double y = static_cast<double>(year) - 1980;
  return static_cast<unsigned>(std::floor(base + 0.242194 * y - std::floor(y / 4)));
}

}  // namespace

std::map<std::string, std::shared_ptr<const Calendar::Month>>& Calendar::built() {
  static std::map<std::string, std::shared_ptr<const Month>> months;
  return months;
}

// Calendars that callers still hold stay alive through their shared pointers; a later create
// builds a new one.
void Calendar::resetClassState() { built().clear(); }

std::string Calendar::keyOf(unsigned year, unsigned month) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "m%u%02u", year, month);
  return buf;
}

unsigned Calendar::springEquinox(unsigned year) { return equinox(20.8431, year); }
unsigned Calendar::autumnEquinox(unsigned year) { return equinox(23.248, year); }

std::shared_ptr<const Calendar::Month> Calendar::create(unsigned year, unsigned month) {
  // Stands before the year test, so a bad month throws even for a year that would give null.
  const unsigned days = CalendarDate::daysInMonth(year, month);
  if (year < 2000) return nullptr;
  const std::string key = keyOf(year, month);
  if (auto it = built().find(key); it != built().end()) return it->second;

  std::map<std::string, std::string> fixed;
  // A copy, so the equinox of this year is not written into the shared table.
  if (auto it = holidayTable().find(month); it != holidayTable().end()) fixed = it->second;
  if (month == 3) fixed[std::to_string(springEquinox(year))] = EQUINOX_SPRING;
  if (month == 9) fixed[std::to_string(autumnEquinox(year))] = EQUINOX_AUTUMN;

  auto cal = std::make_shared<Month>(days + 1);
  auto& m = *cal;
  for (unsigned d = 1; d <= days; ++d) {
    CalendarDate date(year, month, d);
    if (auto f = fixed.find(std::to_string(d)); f != fixed.end()) {
      date.holiday = f->second;
    } else if (date.weekday == 1) {
      // The key joins "Mon" and the week number: a Monday on the 8th to 14th has week 2 and
      // matches "Mon2". A fixed date on the same day takes precedence.
      if (auto r = fixed.find(std::string(MON) + std::to_string(date.week)); r != fixed.end()) date.holiday = r->second;
    }
    m[d] = std::move(date);
  }
  if (hasSubstitutes(month)) {
    // Stops a day early because m[d + 1] is read. Sunday 23 November 2014 passes its holiday on to
    // Monday the 24th.
    for (unsigned d = 1; d < days; ++d)
      if (m[d]->weekday == 0 && m[d]->holiday && m[d + 1]->weekday != 0 && !m[d + 1]->holiday)
        m[d + 1]->holiday = HOLIDAY_IN_LIEU;
  }
  if (month == 5) {
    // The 3rd to 5th are all holidays, so a Sunday among them moves past the whole run to the 6th,
    // as in 2015, when the 3rd was a Sunday.
    const bool sundayHoliday = m[3]->weekday == 0 || m[4]->weekday == 0 || m[5]->weekday == 0;
    if (sundayHoliday && !m[6]->holiday) m[6]->holiday = HOLIDAY_IN_LIEU;
  }
  if (month == 9) {
    for (unsigned d = 2; d < days; ++d)
      if (!m[d]->holiday && m[d - 1]->holiday && m[d + 1]->holiday) m[d]->holiday = HOLIDAY_BY_LAW;
  }
  built()[key] = cal;
  return cal;
}

}  // namespace qwd
