/*
 * Builds a challenge's list entry from its row and its boss drop tables. The item, the card
 * summary and the icon come from the first table alone, while the quantity must agree across all
 * of them. Without a first table these fields keep their defaults.
 */
#include "models/app/ChallengeEntry.h"

#include <cmath>

#include "models/statics/Challenge.h"
#include "models/statics/Fortune.h"
#include "models/statics/Lot.h"

namespace qwd {

ChallengeEntry ChallengeEntry::of(const Challenge& challenge) {
  ChallengeEntry e;
  e.staticID = challenge.staticID.str();
  e.title = challenge.name.str();
  e.st = std::isnan(challenge.staminaNeeded) ? 0 : challenge.staminaNeeded;
  e.attribute = challenge.attribute.str();
  e.difficulty = std::isnan(challenge.difficulty) ? 0 : challenge.difficulty;
  const auto& fortunes = challenge.fortunesForBoss;
  Fortune* first = fortunes.empty() ? nullptr : fortunes.front().get();
  if (first) {
    e.item = first->getItemTypeOfMajority();
    if (const Lot* lot = first->lotToPickCard.get()) {
      e.summaryOfLot = lot->getRarityOrTypeOfMajority();
      e.frameLabelOfIcon = lot->getFrameLabelOfIconOfMajority();
    }
    e.quantity = first->getItemQuantityOfMajority();
    // Quantities 3, 3 keep 3, while 3, 3, 5 end at -1; a null table counts as a disagreement too.
    for (const auto& f : fortunes)
      if (!f || f->getItemQuantityOfMajority() != e.quantity) {
        e.quantity = -1;
        break;
      }
  }
  return e;
}

}  // namespace qwd
