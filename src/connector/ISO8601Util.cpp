/*
 * Converts between millisecond counts since 1970 and ISO 8601 texts by integer arithmetic, without
 * the local time zone. Each formatter splits its date with civilFromMs and pads the fields.
 * Reading a full text takes two passes, day first and then time; each replaces its own part of the
 * date it is given and keeps the rest.
 */
#include "connector/ISO8601Util.h"

#include <cstdint>
#include <cstdio>

#include "connector/Utils.h"

namespace qwd {

using platform::Date;

namespace {

constexpr int64_t kDayMs = 86400000;

// Rounds towards negative infinity, where C++ division rounds towards zero. Times before 1970
// depend on it: -1 ms must fall on day -1 at 86399999 ms, not on day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the end, so January and February
  // belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe
  // 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const int64_t era = floorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month, day, hours, minutes, seconds;
  int64_t msOfDay;
};

Civil civilFromMs(int64_t ms) {
  int64_t days = floorDiv(ms, kDayMs);
  int64_t inDay = ms - days * kDayMs;
  int64_t z = days + 719468;
  const int64_t era = floorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out of doe before dividing, so that the last day of a leap year does not
  // spill into the next one.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  Civil c{};
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close a year counted from March, so they get the next calendar year's
  // number.
  c.year = yoe + era * 400 + (c.month <= 2);
  c.hours = static_cast<int>(inDay / 3600000);
  c.minutes = static_cast<int>(inDay / 60000 % 60);
  c.seconds = static_cast<int>(inDay / 1000 % 60);
  c.msOfDay = inDay;
  return c;
}

std::string two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string year(int64_t y) {
  char buf[32];
  // The sign is written apart, since %04 would count it as one of the four places: -5 becomes
  // "-0005".
  if (y < 0) std::snprintf(buf, sizeof buf, "-%04lld", static_cast<long long>(-y));
  else std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(y));
  return buf;
}

// The decimal number of text[pos, pos + count), or nullopt.
std::optional<int> digits(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int v = 0;
  for (size_t k = pos; k < pos + count; ++k) {
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
    v = v * 10 + (text[k] - '0');
  }
  return v;
}

}  // namespace

std::string ISO8601Util::formatExtendedDateTime(Date date) const {
  return formatExtendedDate(date) + "T" + formatExtendedTime(date) + "Z";
}

std::string ISO8601Util::formatBasicDateTime(Date date) const {
  return formatBasicDate(date) + "T" + formatBasicTime(date) + "Z";
}

std::string ISO8601Util::formatExtendedDate(Date date) const {
  Civil c = civilFromMs(date.ms);
  return year(c.year) + "-" + two(c.month) + "-" + two(c.day);
}

std::string ISO8601Util::formatBasicDate(Date date) const {
  Civil c = civilFromMs(date.ms);
  return year(c.year) + two(c.month) + two(c.day);
}

std::string ISO8601Util::formatExtendedTime(Date date) const {
  Civil c = civilFromMs(date.ms);
  return two(c.hours) + ":" + two(c.minutes) + ":" + two(c.seconds);
}

std::string ISO8601Util::formatBasicTime(Date date) const {
  Civil c = civilFromMs(date.ms);
  return two(c.hours) + two(c.minutes) + two(c.seconds);
}

std::optional<Date> ISO8601Util::parseDateTimeString(std::string_view text) const {
  std::string compact;
  for (char ch : text)
    if (ch != '-' && ch != ':' && ch != 'T' && ch != 'Z') compact.push_back(ch);
  std::string_view t(compact);
  auto day = parseBasicDate(t.substr(0, 8));
  if (!day) return std::nullopt;
  return parseBasicTime(t.substr(std::min<size_t>(8, t.size())), day);
}

std::optional<Date> ISO8601Util::parseBasicDate(std::string_view text, std::optional<Date> date) const {
  auto y = digits(text, 0, 4), m = digits(text, 4, 2), d = digits(text, 6, 2);
  if (!y || !m || !d) return std::nullopt;
  Civil c = civilFromMs(date.value_or(Utils::now()).ms);
  // A month out of 1..12 carries into the year, a day out of range into the month.
  int64_t month0 = *m - 1;
  int64_t fullYear = *y + floorDiv(month0, 12);
  month0 -= floorDiv(month0, 12) * 12;
  // Counting on from the first of the month lets the day overflow: "20140230" gives 2 March 2014.
  int64_t days = daysFromCivil(fullYear, month0 + 1, 1) + *d - 1;
  return Date{days * kDayMs + c.msOfDay};
}

std::optional<Date> ISO8601Util::parseBasicTime(std::string_view text, std::optional<Date> date) const {
  auto h = digits(text, 0, 2), mi = digits(text, 2, 2), s = digits(text, 4, 2);
  if (!h || !mi || !s) return std::nullopt;
  int64_t ms = date.value_or(Utils::now()).ms;
  int64_t days = floorDiv(ms, kDayMs);
  // Only the part below a second survives from the old time. Hours may overflow: "250000" gives
  // 01:00 on the next day.
  int64_t msPart = (ms - days * kDayMs) % 1000;
  return Date{days * kDayMs + *h * 3600000LL + *mi * 60000LL + *s * 1000LL + msPart};
}

}  // namespace qwd
