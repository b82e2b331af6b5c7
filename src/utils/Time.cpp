/*
 * Reads date text into local times and answers a few calendar questions. Parsing reports no
 * failure: `rfc` takes a text only when its words fit, and otherwise hands the whole text to
 * `iso`, which goes by character position and turns unreadable parts into 0. Both end in
 * `platform::localMs`, which is given the month counted from 1, while `monthIndex` counts from 0.
 * No state is kept between calls.
 */
#include "utils/Time.h"

#include <ctime>
#include <string>

#include "connector/Utils.h"
#include "platform/core/LocalTime.h"
#include "utils/CalendarDate.h"

namespace qwd {

namespace {

// The digits at [from, from + count) as a number, 0 when missing or not digits.
int digitsAt(std::string_view text, size_t from, size_t count) {
  if (from + count > text.size()) return 0;
  int n = 0;
  for (size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Takes one to four digits, which keeps the sum far from int overflow. Unlike `digitsAt` it tells
// a bad text from a real 0. `out` may hold a partial number after a failure: "12x" returns false
// and leaves 12.
bool readNumber(std::string_view part, int& out) {
  if (part.empty() || part.size() > 4) return false;
  out = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

// The words of a text split at spaces and commas.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
    // Separators at the end of the text leave `i` at its end, and this check keeps an empty word
    // out of the list.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

std::optional<int> Time::monthIndex(std::string_view name) {
  for (size_t i = 0; i < kMonthsEn.size(); ++i) {
    const std::string_view full = kMonthsEn[i];
    if (name == full || name == full.substr(0, 3)) return static_cast<int>(i);
  }
  return std::nullopt;
}

platform::Date Time::rfc(std::string_view text) {
  // weekday, day, month, year, hh:mm:ss, zone
  const auto w = words(text);
  int day = 0, year = 0, h = 0, m = 0, s = 0;
  // The length check must come before the fixed positions are read, so that [2] and [5] lie inside
  // the word. The weekday is not compared with the date.
  if (w.size() >= 5 && readNumber(w[1], day) && readNumber(w[3], year) && w[4].size() == 8 && w[4][2] == ':' &&
      w[4][5] == ':' && readNumber(w[4].substr(0, 2), h) && readNumber(w[4].substr(3, 2), m) &&
      readNumber(w[4].substr(6, 2), s)) {
    // "May" gives index 4 and is passed on as 5. An unknown month name falls through to `iso`.
    if (auto month = monthIndex(w[2])) return platform::Date{platform::localMs(year, *month + 1, day, h, m, s)};
  }
  return iso(text);
}

platform::Date Time::iso(std::string_view text) {
  return platform::Date{platform::localMs(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2),
                                          digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2))};
}

bool Time::limit(platform::Date time, std::optional<platform::Date> reference) {
  if (!reference) {
    const std::tm today = platform::localCalendar(Utils::now());
    // The local year, month and day are read as if they were a UTC date, with the time left at
    // zero. On 9 May local time the reference is 9 May 00:00 UTC, which is 09:00 local in a zone
    // nine hours ahead.
    std::tm utc{};
    utc.tm_year = today.tm_year;
    utc.tm_mon = today.tm_mon;
    utc.tm_mday = today.tm_mday;
    reference = platform::Date{static_cast<int64_t>(timegm(&utc)) * 1000};
  }
  return time >= *reference;
}

int Time::monDays(int year, int month) {
  return static_cast<int>(CalendarDate::daysInMonth(static_cast<unsigned>(year), static_cast<unsigned>(month)));
}

}  // namespace qwd
