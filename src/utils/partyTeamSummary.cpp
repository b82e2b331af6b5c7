/*
 * Builds the display texts and totals of one team in a single pass over its first six members,
 * with slot 0 also supplying the bonus line.
 */
#include "utils/partyTeamSummary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Value.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// The runtime's rounding: to the nearest whole number, halves up.
double roundHalfUp(double v) { return std::floor(v + 0.5); }

}  // namespace

partyTeamSummary partyTeamSummary::of(size_t index, const std::vector<CardOwnedObject>& team,
                                      const leaderSpTitle& titles) {
  partyTeamSummary s;
  s.num = std::to_string(index + 1);
  for (size_t slot = 0; slot < kSlots && slot < team.size(); ++slot) {
    const CardOwnedObject& member = team[slot];
    if (slot == 0) {
      const auto bonus = titles.leaderTitle(member);
      if (bonus.size() == 2 && !bonus[0].empty()) s.leader = bonus[0] + " " + bonus[1];
    }
    s.levels[slot] = "lv." + countText(member.level, Rounding::None);
    s.hp += member.hp;
    // Rounded per member before adding: two members with 100 attack give 17 + 17 = 34, not 33.
    s.attack += roundHalfUp(member.attack / 6);
    s.defence += roundHalfUp(member.defence / 6);
  }
  return s;
}

// Eight teams give 5, three give 2; with none nothing is subtracted, as the unsigned value would
// wrap.
size_t partyTeamSummary::lastIndex(size_t teams) { return std::min(teams, kTeamsShown) - (teams > 0 ? 1 : 0); }

}  // namespace qwd
