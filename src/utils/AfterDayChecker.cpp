/*
 * Reduces both dates to whole numbers once, in the constructor, and compares them when dayCheck is
 * called. Input that is no whole number becomes NaN, which travels through the comparisons and
 * ends as an empty result, so no separate error path is needed.
 */
#include "utils/AfterDayChecker.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace qwd {

namespace {

// A whole number of a number or of a text of digits; NaN otherwise.
double wholeOf(const platform::Value& v) {
  double n = std::nan("");
  if (v.isNumber()) {
    n = v.asNumber();
  } else if (v.isText()) {
    const std::string& t = v.asText();
    char* end = nullptr;
    n = t.empty() ? std::nan("") : std::strtod(t.c_str(), &end);
    // Text with anything after the number, such as "12a", is refused. For an empty text end stays
    // null and is not read.
    if (end && *end != '\0') n = std::nan("");
  }
  // Fractions and infinities are refused as well: 3.5 gives NaN.
  return std::isfinite(n) && n == std::floor(n) ? n : std::nan("");
}

}  // namespace

AfterDayChecker::AfterDayChecker(const platform::Value& year, const platform::Value& month,
                                 const platform::Value& day, const TodayTimer& earlier, int daysOfEarlierMonth)
    : year_(wholeOf(year)),
      month_(wholeOf(month)),
      day_(wholeOf(day)),
      earlierYear_(wholeOf(platform::Value(earlier.year))),
      earlierMonth_(wholeOf(platform::Value(earlier.month))),
      earlierDay_(wholeOf(platform::Value(earlier.date))),
      daysOfEarlierMonth_(daysOfEarlierMonth) {}

std::optional<int> AfterDayChecker::dayCheck() const {
  auto below = [](double days) -> std::optional<int> {
    if (days >= 0 && days < kLimit) return static_cast<int>(days);
    return std::nullopt;
  };
  // NaN fails every comparison, so a value that is no number gives nothing.
  if (year_ == earlierYear_ && month_ == earlierMonth_) {
    if (earlierDay_ <= day_) return below(day_ - earlierDay_);
    return std::nullopt;
  }
  const bool nextMonth = year_ == earlierYear_ && month_ == earlierMonth_ + 1;
  const bool nextYear = month_ == 1 && earlierMonth_ == 12 && year_ == earlierYear_ + 1;
  // Days left in the earlier month plus those of the new one: from 30 January (31 days) to 2
  // February is 31 - 30 + 2 = 3.
  if (nextMonth || nextYear) return below(daysOfEarlierMonth_ - earlierDay_ + day_);
  return std::nullopt;
}

}  // namespace qwd
