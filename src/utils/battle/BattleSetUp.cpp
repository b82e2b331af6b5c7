/*
 * Settles the choices a battle starts from, each by a pure function of its arguments that keeps no
 * state.
 */
#include "utils/battle/BattleSetUp.h"

#include <algorithm>
#include <cmath>

#include "utils/battle/BattleRules.h"

namespace qwd {

bool BattleSetUp::bossBattle(size_t floors, int missionNum, int missionTask) {
  // The last of 3 floors is missionNum 2; both sides are compared as doubles, so a negative
  // missionNum is not turned into a huge unsigned value.
  return floors > 0 && static_cast<double>(missionNum) == static_cast<double>(floors) - 1 && missionTask <= 0;
}

size_t BattleSetUp::drawnParty(double r, size_t n) {
  if (n <= 1) return 0;
  const double pick = BattleRules::roundHalfUp(r * static_cast<double>(n - 1));
  return std::min(n - 1, static_cast<size_t>(std::max(0.0, pick)));
}

bool BattleSetUp::firstClearDrop(bool cleared, std::string_view placeLabel) {
  return !cleared || placeLabel == "colosseo";
}

double BattleSetUp::startHp(const BattleVariant& variant, double runHp, double maxHp) {
  return variant.fullHpAtStart || std::isnan(runHp) ? maxHp : runHp;
}

std::vector<double> BattleSetUp::startSp(const BattleVariant& variant, std::vector<double> run, size_t members) {
  if (!variant.spFromRunState) run.assign(members, 0);
  return run;
}

}  // namespace qwd
