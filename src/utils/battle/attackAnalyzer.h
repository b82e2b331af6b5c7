#pragma once

#include <string_view>
#include <vector>

#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleRules.h"

namespace qwd {

// The element factor of a hit: the attacker's element (row) against the
// defender's (column), from the element table; 1 for a text outside the
// seven elements.
class attackAttributeCheck {
 public:
  static double attackAttribute(std::string_view attackerElement, std::string_view defenderElement);
};

// The damage of one hit, for every hit of both battle pages: the spread of
// the attack value (two draws from the random source), the element factor,
// the defence (at least 1 gets through), then each multiplier in order,
// floored after each (BattleRules::damage).
class attackAnalyzer {
 public:
  explicit attackAnalyzer(BattleRandom& random) : random_(random) {}

  double analyz(double attack, double defence, std::string_view attackerElement, std::string_view defenderElement,
                std::vector<double> multipliers = {}) const;
  // The same for the inputs of a hit as BattleRules builds them.
  double analyz(const BattleRules::Hit& hit) const;

 private:
  BattleRandom& random_;
};

}  // namespace qwd
