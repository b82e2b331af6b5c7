#pragma once

#include <optional>

#include "platform/core/Value.h"
#include "utils/TodayTimer.h"

namespace qwd {

// Counts the days from an earlier date to a reference day, when the earlier
// date lies in the same month or the month before and less than 180 days
// back (the mail article prints "本日" or the number before "日前").
class AfterDayChecker {
 public:
  static constexpr int kLimit = 180;

  // The reference day as three numbers (texts holding numbers are read as
  // such); the earlier date as TodayTimer fields (`year`, `month`, `date`);
  // `daysOfEarlierMonth`: the number of days of the earlier date's month.
  AfterDayChecker(const platform::Value& year, const platform::Value& month, const platform::Value& day,
                  const TodayTimer& earlier, int daysOfEarlierMonth);

  // The number of days, or nothing: for a later earlier date, one too far
  // back, or a value that is no number.
  std::optional<int> dayCheck() const;

 private:
  double year_, month_, day_;
  double earlierYear_, earlierMonth_, earlierDay_;
  double daysOfEarlierMonth_;
};

}  // namespace qwd
