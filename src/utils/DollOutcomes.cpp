#include "utils/DollOutcomes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "utils/battle/StatusRules.h"

namespace qwd {

const DollOutcomes::Row& DollOutcomes::draw(double r, bool inDungeon) {
  const int n = count(inDungeon);
  int index = static_cast<int>(std::floor(std::clamp(r, 0.0, 1.0) * n));
  index = std::clamp(index, 0, n - 1);
  // Off the dungeon the teleport's place is taken by the rows after it.
  if (!inDungeon && index >= static_cast<int>(Outcome::Teleport)) ++index;
  return kRows[static_cast<size_t>(index)];
}

std::string DollOutcomes::tearsNotice(int kind, bool poisonedAfter) {
  if (!poisonedAfter || kind < 1 || kind > 3) return std::string(NOTHING);
  return std::string(StatusRules::poisonName[static_cast<size_t>(kind - 1)]) + std::string(POISONED);
}

}  // namespace qwd
