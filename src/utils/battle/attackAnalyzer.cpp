/*
 * Packs the values of a hit into a BattleRules::Hit and hands it to BattleRules::damage with the
 * random source given at construction, so both overloads share one formula.
 */
#include "utils/battle/attackAnalyzer.h"

#include <string>
#include <utility>

#include "utils/battle/BattleElement.h"

namespace qwd {

double attackAttributeCheck::attackAttribute(std::string_view attackerElement, std::string_view defenderElement) {
  return BattleElement::factor(attackerElement, defenderElement).value_or(1);
}

double attackAnalyzer::analyz(double attack, double defence, std::string_view attackerElement,
                              std::string_view defenderElement, std::vector<double> multipliers) const {
  return analyz(BattleRules::Hit{attack, defence, std::string(attackerElement), std::string(defenderElement),
                                 std::move(multipliers)});
}

// The method is const, yet its draws advance the random source that random_ refers to.
double attackAnalyzer::analyz(const BattleRules::Hit& hit) const { return BattleRules::damage(hit, random_); }

}  // namespace qwd
