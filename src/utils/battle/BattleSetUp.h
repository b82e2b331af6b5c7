#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "utils/battle/BattleVariant.h"

namespace qwd {

// What a battle page decides before its fight begins, apart from any clip:
// whether the encounter is the boss's, which of a floor's enemy parties
// fights, which drop table the boss leaves, and the party's HP and SP at
// the start. Pure.
class BattleSetUp {
 public:
  // The most enemies a party can bring: the enemy slots.
  static constexpr size_t kMaxEnemies = 6;

  // The boss battle: the last of `floors` floors (`missionNum` counted from
  // 0) with no steps left; never for a place without floors.
  static bool bossBattle(size_t floors, int missionNum, int missionTask);
  // The party index a draw r in [0, 1) picks among n parties: r × (n − 1)
  // rounded, so that both ends come up half as often as the others.
  static size_t drawnParty(double r, size_t n);
  // The boss leaves the first clear's drop table while its place is not
  // cleared, and always at the colosseum; else its party's.
  static bool firstClearDrop(bool cleared, std::string_view placeLabel);
  // The party's HP at the start: the maximum where the variant starts at
  // full HP or the run holds none (NaN), else the run's.
  static double startHp(const BattleVariant& variant, double runHp, double maxHp);
  // The SP bars at the start, by member: the run's, or `members` empty bars
  // where the variant starts them empty.
  static std::vector<double> startSp(const BattleVariant& variant, std::vector<double> run, size_t members);
};

}  // namespace qwd
