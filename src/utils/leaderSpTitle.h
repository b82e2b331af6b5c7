#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/app/CardObject.h"

namespace qwd {

class dataController;

// The two texts of a leader's bonus: the job bonus a team's leader gives by
// its stars. Describes the bonus only; the fight rules apply it.
class leaderSpTitle {
 public:
  // One job's bonus: the value is (base + step × stars) / 10 between
  // `prefix` and `suffix`.
  struct Bonus {
    std::string_view style;
    std::string_view title;
    int base;
    int step;
    std::string_view prefix;
    std::string_view suffix;
  };
  static constexpr Bonus kBonuses[] = {
      {"fighter", "全兵士攻撃力", 10, 1, "", "倍"},      {"knight", "全兵士防御力", 10, 1, "", "倍"},
      {"priest", "移動時自動回復", 1100, -100, "(", "/1)"}, {"wizard", "SP回復量", 10, 2, "", "倍"},
      {"thief", "全兵士毒耐性", 0, 20, "", "倍"},         {"hunter", "全兵士麻痺耐性", 0, 20, "", "倍"},
  };

  explicit leaderSpTitle(const dataController* = nullptr) {}

  // Empty for a card without stars (ESA, SH), else {bonus title, bonus
  // value}; both texts empty for a job without a bonus. Numbers are written
  // in their shortest form (1.3, 2).
  std::vector<std::string> leaderTitle(const CardObject& card) const;

  // The number of "★" in a stars text.
  static int starsOf(std::string_view stars);
};

}  // namespace qwd
