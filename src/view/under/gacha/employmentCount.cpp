/*
 * Tallies one draw into a record: timesToPlay 3 with cards a, a, b gives the lot 3, a 2 and b 1.
 */
#include "view/under/gacha/employmentCount.h"

namespace qwd {

platform::Record employmentCount(const std::string& lotSID, int timesToPlay, const std::vector<CardObject>& cards) {
  platform::Record counts;
  counts.set(lotSID, timesToPlay);
  for (const auto& card : cards) {
    const double before = counts.has(card.cardSID) ? counts.get(card.cardSID).numberOr(0) : 0;
    counts.set(card.cardSID, before + 1);
  }
  return counts;
}

}  // namespace qwd
