/*
 * Computes the numbers of the siege without keeping any battle state: hits and counters, special
 * damage and healing, SP gain, the conversion between bar and HP, and potion effects. SiegeTurn
 * passes its values in and stores what comes back. Two lookup tables turn skill names into clip
 * looks and method names into potion kinds. The party bar and the SP gauge both run to 400, so
 * their half potions can share one amount.
 */
#include "utils/siege/SiegeRules.h"

#include <algorithm>
#include <cmath>

#include "models/app/Topography.h"
#include "models/consts/BattleVariables.h"
#include "platform/core/Value.h"
#include "utils/lifeGaugeMath.h"

namespace qwd {

namespace {

struct SkillRow {
  std::string_view ssa;
  SiegeRules::ClipLayer layer;
  double x, y, scale;
  std::vector<double> camera;
};
const std::vector<SkillRow>& skillTable() {
  using L = SiegeRules::ClipLayer;
  // Built on the first call and kept; the camera vectors rule out a constexpr table like kPotions.
  static const std::vector<SkillRow> rows{
      {"trebuchets", L::Upper, 320, 100, 1, {0.5, 1.5, 1}},
      {"catapult", L::Upper, 320, 100, 1, {0.5, 1.5, 1}},
      {"castle_attack_barista", L::Upper, 320, 100, 1, {0.5, 1.5, 1}},
      {"ladder", L::Attack, 480, 200, 0.5, {1.5, 1}},
      {"mono", L::Attack, 320, 0, 1, {1.5, 1}},
      {"yagura", L::Attack, 320, 0, 1, {1.5, 1}},
      {"fireArrows", L::Attack, 320, 0, 1, {1.5, 1}},
      {"thunder_N", L::Attack, 320, 0, 1, {0.8, 0.8, 1}},
      {"firestorm_R", L::Attack, 320, 0, 1, {0.8, 0.8, 1}},
      {"firestorm_HR", L::Attack, 320, 0, 1, {0.8, 0.8, 1}},
      {"healing_N", L::Attack, 320, 0, 1, {}},
      {"healing_R", L::Attack, 320, 0, 1, {}},
  };
  return rows;
}

struct PotionRow {
  std::string_view method;
  SiegeRules::Potion kind;
};
constexpr PotionRow kPotions[] = {{"PotionUsed", SiegeRules::Potion::Full},
                                  {"PotionHalfUsed", SiegeRules::Potion::Half},
                                  {"SpPotionUsed", SiegeRules::Potion::SpFull},
                                  {"SpPotionHalfUsed", SiegeRules::Potion::SpHalf}};
constexpr double kHalfPotion = 200;

}  // namespace

double SiegeRules::castleDamage(double attack, double castleDefence) {
  // An attack of 150.5 on a defence of 100 does 50, and a defence at or above the attack gives 0,
  // not a negative hit.
  return attack - castleDefence > 0 ? std::floor(attack - castleDefence) : 0;
}

double SiegeRules::partyDefence(const std::vector<double>& defences) {
  double sum = 0;
  for (double d : defences) sum += d;
  // The divisor is five whatever the vector's length: 10, 20, 30, 40 and 51 sum to 151, and 30.2
  // is rounded up to 31.
  return std::ceil(sum / 5);
}

double SiegeRules::counterDamage(double castleAttack, const std::vector<double>& defences) {
  // Only the defence is rounded, so a fraction in castleAttack stays in the counter.
  const double c = castleAttack - partyDefence(defences);
  return c > 0 ? c : 0;
}

double SiegeRules::spGain(double counter, double maxHp) {
  // With a maxHp of 1000 a counter of 250 gives 100, while one of 50 gives 20 and is raised to 40.
  // A counter of 0 or a maxHp of 0 also ends at 40.
  const double g = maxHp > 0 ? std::floor(counter / maxHp * kSpFull) : 0;
  return std::clamp(g, kSpGainLeast, kSpGainMost);
}

double SiegeRules::terrainFactor(std::string_view element, const Topography* terrain) {
  if (!terrain) return 1;
  return BattleVariables::topographicEffect(
      element, platform::Value(platform::Record{{"element", std::string(terrain->element)}, {"inful", terrain->inful}}));
}

double SiegeRules::specialDamage(double attack, double castleDefence, double terrain) {
  // An attack of 150 on a defence of 100 with a terrain factor of 1.5 does 150. Unlike
  // castleDamage, the result never drops to 0.
  const double s = std::floor((attack - castleDefence) * 2 * terrain);
  return s <= 0 ? 1 : s;
}

double SiegeRules::healAmount(double piety, double sslv, std::string_view title, double healingBasicPoint,
                              double skillAtPlusNum, double skillAtBase) {
  return piety * healingBasicPoint * (sslv * skillAtPlusNum + skillAtBase) * BattleVariables::RarityPercent(title);
}

double SiegeRules::barAfterHeal(double bar, double hp, double maxHp) {
  // The negated test keeps the division from running on a zero, negative or NaN maxHp.
  if (!(maxHp > 0)) return bar;
  // With a maxHp of 1200 a heal of 300 adds 100 px: a bar of 100 becomes 200, and one of 350 stops
  // at 400.
  return std::min(kPartyBar, bar + hp * kPartyBar / maxHp);
}

double SiegeRules::hpOfBar(double bar, double maxHp) { return std::min(maxHp, bar * maxHp / kPartyBar); }

const char* SiegeRules::dangerFrame(double hp, double maxHp) { return lifeGaugeMath::lifeFrame(hp, maxHp); }

bool SiegeRules::healingSkill(std::string_view ssa) { return ssa == "healing_N" || ssa == "healing_R"; }

SiegeRules::SkillLook SiegeRules::skillLook(std::string_view ssa) {
  for (const auto& row : skillTable())
    if (row.ssa == ssa) return {row.layer, row.x, row.y, row.scale, row.camera};
  // An unknown skill gets the SkillLook defaults, which are the same values as the healing rows.
  return {};
}

SiegeRules::PotionResult SiegeRules::potion(Potion kind, double bar, double sp) {
  switch (kind) {
    case Potion::Full:
      return bar >= kPartyBar ? PotionResult{true, bar} : PotionResult{false, kPartyBar};
    case Potion::Half:
      // A bar of 250 would reach 450 and stops at 400. Only a full gauge refuses, so a nearly full
      // one still takes the potion.
      return bar >= kPartyBar ? PotionResult{true, bar} : PotionResult{false, std::min(kPartyBar, bar + kHalfPotion)};
    case Potion::SpFull:
      return sp >= kSpFull ? PotionResult{true, sp} : PotionResult{false, kSpFull};
    case Potion::SpHalf:
      return sp >= kSpFull ? PotionResult{true, sp} : PotionResult{false, std::min(kSpFull, sp + kHalfPotion)};
  }
  // Reached only by a value outside the enumerators, which is refused with the bar unchanged.
  return {true, bar};
}

bool SiegeRules::potionOf(std::string_view method, Potion& out) {
  for (const auto& row : kPotions)
    if (row.method == method) {
      out = row.kind;
      return true;
    }
  // Here `out` keeps its old value, so callers may rely on it only after true.
  return false;
}

}  // namespace qwd
