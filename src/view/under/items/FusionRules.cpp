/*
 * Holds the arithmetic of a fusion and keeps no state between calls. `expOf` rates one card and
 * `totalGetExp` sums the cards, giving the total that `bar` and `excellentExp` take. `race`
 * decides both the experience factor and the count from `sameRace`, which `skillUp` takes.
 */
#include "view/under/items/FusionRules.h"

#include <algorithm>
#include <cmath>

#include "models/dataController.h"

namespace qwd {

// Without a "-" the whole ID is the race, since `substr` stops at the end: "12-3" gives "12", "12"
// gives "12".
std::string FusionRules::race(std::string_view cardSID) { return std::string(cardSID.substr(0, cardSID.find('-'))); }

double FusionRules::expOf(const Fodder& f, const Target& t, double effOfSameAttribute) {
  // The factors multiply: 100 with an element factor of 1.2 and the same race gives 180.
  double exp = f.expToGive;
  if (f.attribute == t.element) exp *= effOfSameAttribute;
  if (race(f.cardSID) == race(t.cardSID)) exp *= kSameRaceFactor;
  return exp;
}

double FusionRules::totalGetExp(const std::vector<Fodder>& fodder, const Target& t, double effOfSameAttribute) {
  double sum = 0;
  for (const auto& f : fodder) sum += expOf(f, t, effOfSameAttribute);
  return std::ceil(sum);
}

double FusionRules::moneyToConsume(double level, size_t fodder) {
  return level * kMoneyPerLevel * static_cast<double>(fodder);
}

FusionRules::Bar FusionRules::bar(double expDiff, double totalGetExp, double nextExp) {
  // Also keeps the division below from a zero divisor.
  if (nextExp <= 0) return {kBarWidth, false};
  // 100 held plus 150 gained of 500 needed gives a width of 250.
  const double width = kBarWidth * (expDiff + totalGetExp) / nextExp;
  if (width >= kBarWidth) return {kBarWidth, true};
  return {std::max(0.0, width), false};
}

std::string FusionRules::skillUp(const SkillChance& s, int fodder, int sameRace, double pickRoll, double chanceRoll) {
  if (fodder < 1 || (!s.battle && !s.siege)) return "none";
  // `pickRoll` counts only when both skills can rise.
  const bool battle = s.battle && s.siege ? pickRoll < 50 : s.battle;
  const double p = dataController::getProbToIncreaseSkillLv(fodder, battle ? s.bslv : s.sslv, sameRace);
  // An equal roll fails: a chance of 30 loses to a roll of 30.
  if (!(p > chanceRoll)) return "none";
  return battle ? "battle" : "siege";
}

bool FusionRules::rareWarning(const std::vector<Fodder>& fodder) {
  return std::any_of(fodder.begin(), fodder.end(), [](const Fodder& f) {
    return f.rarity == "R" || f.rarity == "HR" || f.rarity == "SR" || f.rarity == "SSR";
  });
}

double FusionRules::excellentExp(double totalGetExp, double effOfExcellent) { return std::floor(totalGetExp * effOfExcellent); }

std::vector<double> FusionRules::excellentWeights(double probOfExcellent) {
  const double p = std::isfinite(probOfExcellent) ? probOfExcellent : 0;
  return {std::trunc(p), std::trunc(100 - p)};
}

int FusionRules::sameRace(const std::vector<Fodder>& fodder, const Target& t) {
  return static_cast<int>(
      std::count_if(fodder.begin(), fodder.end(), [&](const Fodder& f) { return race(f.cardSID) == race(t.cardSID); }));
}

}  // namespace qwd
