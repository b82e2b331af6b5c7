#pragma once

#include <string>
#include <vector>

#include "models/app/PartyObject.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The rules of the siege deck apart from its clips (the facade picks the
// friends who may reinforce): how the candidate strip pages, the totals shown for the placed parties and the
// draw of other players that fills the places friends leave open. Pure:
// every draw comes from the BattleRandom passed in.
class SiegeDeckRules {
 public:
  // Places on the map: the player's own team and four reinforcements.
  static constexpr int kSlots = 5;
  static constexpr int kReinforcements = kSlots - 1;
  // Candidates per page of the strip, the strip's step per page and the
  // step between two pictures.
  static constexpr int kPerPage = 5;
  static constexpr double kPageStep = 500;
  static constexpr double kPictureStep = 115;

  struct Totals {
    double attack = 0;
    double defence = 0;
    double hp = 0;
    friend bool operator==(const Totals&, const Totals&) = default;
  };

  // Manual placing needs four qualifying friends; with fewer the deck fills.
  static bool fillMode(size_t qualifyingFriends) { return qualifyingFriends < kReinforcements; }

  // The last page index of a strip of n candidates: ceil((n − 1) / 5), 0 for
  // none or one.
  static int lastPage(size_t n);
  // The strip's x when page p shows.
  static double stripX(int page) { return -kPageStep * page; }

  // Sum over the parties of round(attack / 6) and round(defence / 6), halves
  // upward, and the plain sum of hp.
  static Totals totals(const std::vector<PartyObject>& placed);

  // The fill draw: up to `need` players from `others`, each drawn uniformly
  // among those still left (index floor(r × left)) and taken out, so no one
  // is drawn twice. Players whose username is `ownUsername` or one of the
  // friends' are left out of the draw: the fill never places a player twice
  // nor the player himself. Fewer than `need` come back when the list runs
  // out.
  static std::vector<PartyObject> drawOthers(const std::vector<PartyObject>& others,
                                             const std::vector<PartyObject>& friends, const std::string& ownUsername,
                                             size_t need, BattleRandom& random);
  // How many players a fill draws for `friends` qualifying friends.
  static size_t drawNeed(size_t friends) { return friends >= kReinforcements ? 0 : kReinforcements - friends; }
};

}  // namespace qwd
