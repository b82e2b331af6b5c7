#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "utils/leaderSpTitle.h"

namespace qwd {

// What the party picker shows of one team: its number, the leader's bonus
// line, the members' levels and the team's totals (HP summed; attack and
// defence each a sixth of the member's value, rounded halves up, summed).
struct partyTeamSummary {
  static constexpr size_t kSlots = 6;
  static constexpr size_t kTeamsShown = 6;

  std::string num;
  // The bonus title, a blank and the bonus value; empty when the leader has none.
  std::string leader;
  double hp = 0;
  double attack = 0;
  double defence = 0;
  // "lv." and the level of each slot with a member, empty for the others.
  std::array<std::string, kSlots> levels;

  // The summary of team `index` (from 0), slot 0 being its leader.
  static partyTeamSummary of(size_t index, const std::vector<CardOwnedObject>& team, const leaderSpTitle& titles);
  // The last index the picker pages to: the first six teams, or fewer when
  // the player holds fewer (0 with none).
  static size_t lastIndex(size_t teams);
};

}  // namespace qwd
