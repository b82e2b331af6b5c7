#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace qwd {

// The age of a mail in whole calendar days, the time of day ignored, as the
// mail article shows it: counted only for a mail of this month or of the
// month before (December before January); none for an older one or one
// dated after today.
class mailAge {
 public:
  static constexpr const char* TODAY = "本日";
  static constexpr const char* DAYS_AGO = "日前";

  static std::optional<int> days(platform::Date sent, platform::Date today);
  // The age number's text: empty for 0 and for no age.
  static std::string number(std::optional<int> age);
  // The unit: "本日" for 0, "日前" otherwise (also without an age).
  static std::string unit(std::optional<int> age);
  // The day of `at` in local time as year "/" month "/" two-digit day
  // (2014/3/05), the form the lists show dates in.
  static std::string dayText(platform::Date at);
};

}  // namespace qwd
