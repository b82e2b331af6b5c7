#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qwd {

// Writes and reads dates as ISO 8601 texts in UTC, the form in which the
// client sends times to the game server. Every field is taken in UTC; months
// run 1 to 12. The year is written with at least four digits, every other
// field with at least two; milliseconds are never written.
class ISO8601Util {
 public:
  ISO8601Util() = default;

  // "2014-02-19T06:00:00Z"
  std::string formatExtendedDateTime(platform::Date date) const;
  // "20140219T060000Z"
  std::string formatBasicDateTime(platform::Date date) const;
  std::string formatExtendedDate(platform::Date date) const;  // "2014-02-19"
  std::string formatBasicDate(platform::Date date) const;     // "20140219"
  std::string formatExtendedTime(platform::Date date) const;  // "06:00:00"
  std::string formatBasicTime(platform::Date date) const;     // "060000"

  // Drops every "-", ":", "T" and "Z", reads the first eight characters as a
  // basic date and the next six as a basic time onto the current date (so
  // its milliseconds stay). nullopt (an invalid date) when the digits are
  // missing.
  std::optional<platform::Date> parseDateTimeString(std::string_view text) const;
  // Sets the UTC year (characters 1-4), month (5-6) and day (7-8) of `date`
  // (now when not given), all three at once; fields out of range carry over.
  // Digit groups are decimal ("08" is eight). nullopt when a group is not
  // digits.
  std::optional<platform::Date> parseBasicDate(std::string_view text,
                                               std::optional<platform::Date> date = std::nullopt) const;
  // Sets the UTC hours (1-2), minutes (3-4) and seconds (5-6) of `date`.
  std::optional<platform::Date> parseBasicTime(std::string_view text,
                                               std::optional<platform::Date> date = std::nullopt) const;
};

}  // namespace qwd
