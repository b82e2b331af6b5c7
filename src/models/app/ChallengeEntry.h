#pragma once

#include <optional>
#include <string>

namespace qwd {

class Challenge;

// A colosseum challenge as today's list shows it, computed for the
// signed-in player's level (the drop chances depend on it).
struct ChallengeEntry {
  std::string staticID;
  std::string title;
  double st = 0;
  std::string attribute;
  double difficulty = 0;
  // The likeliest outcome of the first boss drop table: nothing, "card" or
  // an item type SID.
  std::optional<std::string> item;
  // The certain quantity shared by every boss drop table; -1 when they
  // differ or one of them has more than one possible outcome.
  double quantity = -1;
  std::optional<std::string> summaryOfLot;  // nothing without a card lot
  std::string frameLabelOfIcon;

  static ChallengeEntry of(const Challenge& challenge);
};

}  // namespace qwd
