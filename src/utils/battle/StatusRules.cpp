/*
 * Turns styles, varieties, stars and ailment types into chances in per cent, and ailment types
 * into decay steps. A chance goes to roll(), which compares it with one draw; a step goes to
 * tick(), which returns the shortened ailment. Nothing is stored here, so the caller writes the
 * result back. An unknown type or variety gives 0 instead of failing.
 */
#include "utils/battle/StatusRules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "models/consts/BattleVariables.h"

namespace qwd {

namespace {

bool knownType(int type) { return type >= 1 && type <= 3; }

// The poison number of each enemy variety.
struct VarietyPoison {
  std::string_view variety;
  int number;
};
constexpr VarietyPoison kPoisonNumbers[] = {
    {"human", 1}, {"animal", 2}, {"bird", 3}, {"undead", 0}, {"insect", 4}, {"etc", 0}, {"element", 3},
};

// The decay step by type: without a priest, and per star of the best priest.
struct DecayRow {
  int type;
  double plain;
  double perPriestStar;
};
constexpr DecayRow kDecay[] = {
    {3, 1, 2},
    {2, 2, 3},
    {1, 3, 4},
};

const DecayRow* decayRow(int type) {
  for (const auto& row : kDecay) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

// The evasion difference of `a` over `b` (each agility plus its style's
// bonus); nullopt when either style is missing from its table.
std::optional<double> cardOverEnemy(const BattleFighter& front, const BattleFighter& enemy, double agilityFactor) {
  bool cardKnown = false, enemyKnown = false;
  const double cardBonus = BattleVariables::styleBonus(BattleVariables::avoidBasicStyle, front.style, &cardKnown);
  const double enemyBonus =
      BattleVariables::styleBonus(BattleVariables::avoidMonsterBasicStyle, enemy.style, &enemyKnown);
  if (!cardKnown || !enemyKnown) return std::nullopt;
  return front.agility * agilityFactor + cardBonus - (enemy.agility + enemyBonus);
}

double dodgeChance(std::optional<double> difference, double percent) {
  if (!difference || !(*difference > 0)) return 0;
  // A difference of 25 with percent 5 gives 2 + 5 = 7; a difference of 0 or less never gets the
  // percent.
  return std::floor(*difference / 10) + percent;
}

}  // namespace

double StatusRules::cardDodgeChance(const BattleFighter& front, const BattleFighter& enemy, double agilityFactor,
                                    double avoidPercent) {
  return dodgeChance(cardOverEnemy(front, enemy, agilityFactor), avoidPercent);
}

double StatusRules::enemyDodgeChance(const BattleFighter& front, const BattleFighter& enemy, double agilityFactor,
                                     double enavoidPercent) {
  auto difference = cardOverEnemy(front, enemy, agilityFactor);
  // Only the sign turns: agilityFactor still raises the front card's side, so a factor above 1
  // lowers the enemy's chance.
  if (difference) difference = -*difference;
  return dodgeChance(difference, enavoidPercent);
}

double StatusRules::partyPoisonChance(int type, const BattleFighter& leader) {
  if (!knownType(type)) return 0;
  const int stars = leader.style == "thief" ? leader.stars : 0;
  if (stars <= 0) return kPartyPoisonFallback;
  // Type 3 against a four-star thief gives 75 / 8 = 9.375, which the whole-number draws 0 to 9
  // pass.
  return type * 25.0 / (2.0 * stars);
}

int StatusRules::poisonNumber(std::string_view variety) {
  for (const auto& row : kPoisonNumbers) {
    if (row.variety == variety) return row.number;
  }
  return 0;
}

double StatusRules::enemyPoisonChance(int type, std::string_view variety) {
  const int n = poisonNumber(variety);
  if (n == 0 || !knownType(type)) return 0;
  // Type 2 on an animal gives 50 / 4 = 12.5, rounded up to 13.
  return std::ceil(type * 25.0 / (2.0 * n));
}

double StatusRules::paralysisChance(int type, const BattleFighter& leader) {
  if (!knownType(type)) return 0;
  const int stars = leader.style == "hunter" ? leader.stars : 0;
  return std::max(0.0, type * 10.0 - 6.0 * stars);
}

// The draw is taken even for a chance of 0, which no draw can pass; 100 or more always succeeds.
bool StatusRules::roll(double chance, BattleRandom& random) { return random.percent() < chance; }

double StatusRules::partyStep(int type, const std::vector<BattleFighter>& team) {
  const DecayRow* row = decayRow(type);
  if (!row) return 0;
  int best = 0;
  for (const auto& card : team) {
    // Stars of several priests do not add up; only the best counts, and a priest with 0 stars
    // leaves the plain step.
    if (card.style == "priest") best = std::max(best, card.stars);
  }
  return best > 0 ? row->perPriestStar * best : row->plain;
}

double StatusRules::enemyStep(int type) {
  const DecayRow* row = decayRow(type);
  return row ? row->plain : 0;
}

BattleAilment StatusRules::tick(BattleAilment ailment, double step) {
  // A time of 30 with step 9 runs 21, 12, 3 and ends on the fourth tick; landing exactly on 0 ends
  // it too.
  if (step > 0 && ailment.time - step > 0) return {ailment.type, ailment.time - step};
  return {};
}

int StatusRules::strength(double time) { return static_cast<int>(std::floor(time / 2)); }

}  // namespace qwd
