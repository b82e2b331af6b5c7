/*
 * Resolves battle figures in two stages. Builders such as playerAttack and enemyAttack gather a
 * Hit from attack, defence, elements and multipliers; damage then applies the element factor, a
 * random spread, the defence and the multipliers in their listed order. Hits on all enemies have a
 * further After step that halves or cancels the result. The random draws come from the caller's
 * BattleRandom and nothing is kept between calls, so the number and order of draws are part of the
 * behaviour.
 */
#include "utils/battle/BattleRules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "models/consts/Attribute.h"
#include "models/consts/BattleVariables.h"
#include "utils/battle/BattleElement.h"

namespace qwd {

namespace {

constexpr double kPartyModeAttack = 1.2;  // the fighter's party mode
constexpr double kPartyModeDefence = 1.2;  // the knight's party mode
constexpr double kPartyModeWizard = 0.8;  // the wizard's party mode on an enemy wizard
constexpr double kCritical = 2;
constexpr double kHunterOnFlyer = 1.5;
constexpr double kEarthWizard = 1.2;
constexpr double kSupportFire = 0.8;
constexpr double kStrongAttack = 2;

// A weight of the chooser: truncated to a whole number, below 1 none.
double slots(double weight) {
  // Negated so that NaN also yields no slots; a plain weight < 1 test would let it through.
  if (!(weight >= 1)) return 0;
  return weight >= static_cast<double>(INT_MAX) ? INT_MAX : std::trunc(weight);
}

bool isHunterOnFlyer(const BattleFighter& front, const BattleFighter& target) {
  return front.style == "hunter" && target.style == "fly";
}

bool isEarthWizard(const BattleFighter& front) { return front.style == "wizard" && front.element == "earth"; }

// The guard each job raises and its intelligence level's base K.
struct JobRow {
  std::string_view style;
  BattleRules::Guard guard;
  int spDivisor;
};
constexpr JobRow kJobs[] = {
    {"thief", BattleRules::Guard::None, 10},   {"hunter", BattleRules::Guard::None, 10},
    {"knight", BattleRules::Guard::Knight, 15}, {"fighter", BattleRules::Guard::None, 15},
    {"wizard", BattleRules::Guard::None, 20},  {"priest", BattleRules::Guard::Priest, 25},
};

// Null for a style outside the table, which guard turns into Guard::None and spDivisor into 0.
const JobRow* jobRow(std::string_view style) {
  for (const auto& row : kJobs) {
    if (row.style == style) return &row;
  }
  return nullptr;
}

// What counts toward each job's mastery in a battle.
struct MasteryRow {
  BattleRules::Mastery what;
  std::string_view job;
};
constexpr MasteryRow kMastery[] = {
    {BattleRules::Mastery::Kills, "fighter"},
    {BattleRules::Mastery::Kills, "wizard"},
    {BattleRules::Mastery::Guard, "knight"},
    {BattleRules::Mastery::HealingSpecial, "priest"},
};

constexpr double kWizardLeaderSp = 0.2;
constexpr double kEnemyBar = 200;

}  // namespace

// Halves go up below zero too: -2.5 gives -2, where std::round would give -3.
double BattleRules::roundHalfUp(double x) { return std::floor(x + 0.5); }

double BattleRules::spread(double attack, double r1, double r2) {
  // Each part is floored on its own: attack 100 with draws 0.57 and 0.31 gives 5 - 1 = 4. The
  // second part can win, so the spread may be negative.
  return std::floor(r1 * attack / 10) - std::floor(r2 * attack / 20);
}

double BattleRules::spread(double attack, BattleRandom& random) {
  // Two statements fix the order of the draws; as arguments of one call they could be evaluated
  // either way round, and a seeded source would give other results.
  const double r1 = random.next();
  const double r2 = random.next();
  return spread(attack, r1, r2);
}

double BattleRules::damageWithSpread(const Hit& hit, double spread) {
  // An element outside the table counts as neutral, so a bad row of master
  // data weakens no hit to a single point.
  const double factor = BattleElement::factor(hit.attackerElement, hit.targetElement).value_or(1.0);
  const double strength = std::floor(hit.attack * factor) + spread;
  double damage = 1;
  // Attack 100 at factor 1.2 with spread 4 gives 124, so defence 50 leaves 74. A difference below
  // 1 keeps the minimum of 1, which is set before the multipliers, so one below 1 can still bring
  // it to 0.
  if (std::floor(strength - hit.defence) > 0) damage = strength - hit.defence;
  // Flooring after each step makes the order count: 5 × 1.5 × 1.2 goes 7, 8, but 5 × 1.2 × 1.5
  // goes 6, 9.
  for (double multiplier : hit.multipliers) damage = std::floor(damage * multiplier);
  return damage;
}

double BattleRules::damage(const Hit& hit, BattleRandom& random) {
  return damageWithSpread(hit, spread(hit.attack, random));
}

double BattleRules::criticalWeight(const BattleFighter& front, const BattleFighter& target) {
  // A slower front card counts as equal, so the weight never drops under 3. An agility lead of 40
  // gives a hunter 14 and the other styles 7.
  const double delta = front.agility - target.agility > 0 ? front.agility - target.agility : 0;
  if (front.style == "hunter" && delta > 0) return delta / 10 + 10;
  return delta / 10 + 3;
}

double BattleRules::criticalChance(double weight) {
  const double hit = slots(weight);
  // Both weights are truncated separately, so they may sum to 99: a weight of 14.6 gives 14
  // against 85, a chance of 14/99. From a weight above 99 on, no miss slots are left and the hit
  // is certain.
  const double miss = slots(100 - weight);
  if (hit + miss == 0) return 0;
  return hit / (hit + miss);
}

bool BattleRules::critical(double weight, BattleRandom& random) {
  const double hit = slots(weight);
  const double total = hit + slots(100 - weight);
  if (total == 0) return false;
  // The draw picks one of total equal slots, and the first hit slots are the critical ones. This
  // must stay in step with criticalChance, which states the same odds.
  return std::floor(random.next() * total) < hit;
}

int BattleRules::tapsCounted(const BattleFighter& card, double fastThiefAgility) {
  if (card.style != "thief") return 1;
  // The comparison is strict: a thief exactly at fastThiefAgility still gets 3 taps.
  return card.agility > fastThiefAgility ? 4 : 3;
}

bool BattleRules::tapLands(int k, int percent) {
  // A tap beyond the end of the table does not land.
  if (k < 0 || k >= static_cast<int>(kTapLandPercent.size())) return false;
  return percent < kTapLandPercent[k];
}

int BattleRules::tapsLanded(int counted, BattleRandom& random) {
  int landed = 0;
  for (int k = 0; k < counted; ++k) {
    // The percent is drawn before tapLands checks k, so the number of draws equals counted however
    // many taps land.
    if (tapLands(k, random.percent())) ++landed;
  }
  return landed;
}

// Both 0 and 1 landed taps return the damage unchanged, so the result alone does not show a miss.
double BattleRules::timesLanded(double damage, int landed) { return landed > 1 ? damage * landed : damage; }

BattleRules::Immunity BattleRules::immunity(const BattleFighter& front, const BattleFighter& target) {
  if (front.style != "wizard") return Immunity::None;
  // Tested first, so an earth wizard against an earth flyer of the "element" variety reports
  // SameElement, not EarthOnFlyer.
  if (front.element == target.element && target.variety == "element") return Immunity::SameElement;
  if (front.element == "earth" && target.style == "fly") return Immunity::EarthOnFlyer;
  return Immunity::None;
}

BattleRules::Hit BattleRules::playerAttack(const BattleFighter& front, const BattleFighter& target,
                                           const BattleFighter& leader, bool critical, std::string_view partyMode) {
  // Party mode scales the attack itself, not the finished damage, so it also widens the spread and
  // acts before the defence is taken off.
  Hit hit{front.attack * (partyMode == "fighter" ? kPartyModeAttack : 1), target.defence, front.element,
          target.element, {}};
  if (critical) hit.multipliers.push_back(kCritical);
  if (isHunterOnFlyer(front, target)) hit.multipliers.push_back(kHunterOnFlyer);
  if (isEarthWizard(front)) hit.multipliers.push_back(kEarthWizard);
  // A fighter leader with 3 stars multiplies by 1.3; one with 0 stars adds nothing.
  if (leader.style == "fighter" && leader.stars >= 1) hit.multipliers.push_back(1 + 0.1 * leader.stars);
  return hit;
}

BattleRules::Hit BattleRules::throwOnOne(double itemDamage, const BattleFighter& front, const BattleFighter& target,
                                         std::string_view partyMode) {
  // The item's damage replaces the attack, but the element is still the front card's; throwOnAll
  // uses the item's own.
  return {itemDamage * (partyMode == "fighter" ? kPartyModeAttack : 1), target.defence, front.element,
          target.element, {}};
}

BattleRules::Hit BattleRules::throwOnAll(double itemDamage, std::string_view itemElement,
                                         const BattleFighter& enemy) {
  return {itemDamage, enemy.defence, std::string(itemElement), enemy.element, {}};
}

double BattleRules::throwOnAllAfter(double damage, std::string_view itemElement, const BattleFighter& enemy) {
  if (enemy.element == itemElement && enemy.variety == "element") return 0;
  // Half points go up, so 25 becomes 13.
  return roundHalfUp(damage / 2);
}

BattleRules::Hit BattleRules::supportFire(const BattleFighter& hunter, const BattleFighter& target) {
  Hit hit{hunter.attack * kSupportFire, target.defence, hunter.element, target.element, {}};
  if (target.style == "fly") hit.multipliers.push_back(kHunterOnFlyer);
  return hit;
}

BattleRules::Hit BattleRules::specialOnOne(double gestureSum, bool traced, const BattleFighter& front,
                                           const BattleFighter& target, std::string_view partyMode) {
  // No leader is passed in, so a fighter leader's stars do not raise a special as they do a
  // playerAttack.
  Hit hit{gestureSum * (partyMode == "fighter" ? kPartyModeAttack : 1), target.defence, front.element,
          target.element, {}};
  if (traced) hit.multipliers.push_back(kCritical);
  if (isHunterOnFlyer(front, target)) hit.multipliers.push_back(kHunterOnFlyer);
  if (isEarthWizard(front)) hit.multipliers.push_back(kEarthWizard);
  return hit;
}

BattleRules::Hit BattleRules::specialOnAll(double gestureSum, const BattleFighter& front,
                                           const BattleFighter& enemy) {
  return {gestureSum, enemy.defence, front.element, enemy.element, {}};
}

double BattleRules::specialOnAllAfter(double damage, bool immune) { return immune ? 0 : roundHalfUp(damage / 2); }

double BattleRules::allDefenceParam(const std::vector<BattleFighter>& team, std::string_view partyMode,
                                 const BattleFighter& enemy) {
  double sum = 0;
  for (const auto& card : team) sum += card.defence;
  // The divisor is 6 whatever the team's size: three cards of 60 defend with 30, not 60.
  double defence = roundHalfUp(sum / 6);
  // Applied after the rounding, so the defence may carry a fraction into the hit.
  if (partyMode == "knight" && enemy.style != "wizard") defence *= kPartyModeDefence;
  return defence;
}

BattleRules::Hit BattleRules::enemyAttack(const BattleFighter& enemy, const std::vector<BattleFighter>& team,
                                          const BattleFighter& front, const BattleFighter& leader, bool strong,
                                          Guard guard, std::string_view partyMode) {
  const bool tamed = partyMode == "wizard" && enemy.style == "wizard";
  Hit hit{enemy.attack * (tamed ? kPartyModeWizard : 1), allDefenceParam(team, partyMode, enemy), enemy.element,
          front.element, {}};
  if (strong) hit.multipliers.push_back(kStrongAttack);
  switch (guard) {
    case Guard::Knight:
      hit.multipliers.push_back(BattleVariables::shildBlockPercent);
      break;
    case Guard::Priest:
      hit.multipliers.push_back(BattleVariables::shildBlockPercent2);
      break;
    case Guard::None:
      // A fighter or knight in front gets this multiplier only without a raised guard; the block
      // multipliers never stack.
      if (front.style == "fighter" || front.style == "knight") hit.multipliers.push_back(BattleVariables::fighterBlockPercent);
      break;
  }
  // A knight leader with 4 stars multiplies the hit by 0.8.
  if (leader.style == "knight" && leader.stars >= 1) hit.multipliers.push_back(1 - 0.05 * leader.stars);
  return hit;
}

BattleRules::EnemyAction BattleRules::enemyAction(bool candidates, double hpLeft, double total, double healPercent,
                                                  double strongPercent, BattleRandom& random) {
  // Candidates take priority: while there are any, a strong attack is not considered, however low
  // hpLeft is. An enemy without them at half of total or more attacks without using up a draw.
  if (candidates) return random.percent() < healPercent ? EnemyAction::Heal : EnemyAction::Attack;
  if (hpLeft < total / 2) return random.percent() < strongPercent ? EnemyAction::Strong : EnemyAction::Attack;
  return EnemyAction::Attack;
}

// A drawn action that does not suit the enemy falls back to a plain attack, such as Strong for one
// that heals.
BattleRules::EnemyAction BattleRules::shownAction(bool heals, EnemyAction drawn) {
  if (heals && drawn == EnemyAction::Heal) return EnemyAction::Heal;
  if (!heals && drawn == EnemyAction::Strong) return EnemyAction::Strong;
  return EnemyAction::Attack;
}

BattleRules::Guard BattleRules::guard(std::string_view frontStyle, int presses, bool autoMode) {
  // Raising a guard by hand takes at least two presses; auto mode needs none.
  if (presses <= 1 && !autoMode) return Guard::None;
  const JobRow* row = jobRow(frontStyle);
  return row ? row->guard : Guard::None;
}

double BattleRules::healWidth(double piety, double perPiety, double candidateHp) {
  if (!(candidateHp > 0)) return 0;
  // Piety 50 at 2 per point on a candidate of 400 HP gives 100 / 400 × 200 = 50 px.
  return piety * perPiety / candidateHp * kEnemyBar;
}

int BattleRules::spDivisor(std::string_view style) {
  const JobRow* row = jobRow(style);
  return row ? row->spDivisor : 0;
}

double BattleRules::spGain(double damage, double maxHp, const BattleFighter& card, const BattleFighter& leader) {
  double gain = maxHp > 0 ? std::floor(damage / maxHp * kSpFull) : 0;
  const int k = spDivisor(card.style);
  // This is a minimum gain for the listed jobs, used when the damage share is smaller. A larger
  // spLevel shrinks the divisor and so raises the minimum.
  if (k > 0) gain = std::max(gain, std::floor(kSpFull / (k - BattleVariables::spLevel(card.intelligence))));
  // A wizard leader with 3 stars gives × 1.6. There is no floor after it, so the gain may have a
  // fraction.
  if (leader.style == "wizard" && leader.stars >= 1) gain *= 1 + kWizardLeaderSp * leader.stars;
  return gain;
}

bool BattleRules::killBonus(std::string_view attackerElement, std::string_view defeatedElement) {
  const std::string counter = Attribute::getCounter(defeatedElement);
  // Without the empty check, an attacker with an empty element would match a missing counter and
  // earn the bonus.
  return !counter.empty() && counter == attackerElement;
}

// Jobs come in table order, and the views point at string literals, so they outlive the returned
// vector.
std::vector<std::string_view> BattleRules::masteryJobs(Mastery what) {
  std::vector<std::string_view> jobs;
  for (const auto& row : kMastery) {
    if (row.what == what) jobs.push_back(row.job);
  }
  return jobs;
}

}  // namespace qwd
