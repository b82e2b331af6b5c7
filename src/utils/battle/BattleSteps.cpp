/*
 * Plays single steps of a fight on a BattleState, with the arithmetic left to BattleRules and the
 * status checks to the checker classes. The player's resolve methods take the state as const and
 * return an outcome; a hit reaches an enemy through damageEnemy, and basterCheck then marks the
 * emptied ones as defeated. Until it has run, such an enemy still counts as living and keeps its
 * slot. Slots count the living enemies, party indexes count all of them. Draws come from the
 * BattleRandom passed in, so the order of the checks matters.
 */
#include "utils/battle/BattleSteps.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "utils/battle/SpAttackPhase.h"
#include "utils/battle/StatusRules.h"
#include "utils/battle/attackAnalyzer.h"
#include "utils/battle/avoidChecker.h"
#include "utils/battle/paralysisChecker.h"
#include "utils/battle/poisonChecker.h"

namespace qwd {

namespace {

BattleState::Enemy& enemyAt(BattleState& state, int partyIndex) {
  if (partyIndex < 0 || partyIndex >= static_cast<int>(state.enemies.size())) {
    throw platform::Error("battle: no enemy at party index " + std::to_string(partyIndex));
  }
  return state.enemies[partyIndex];
}

// The fighter of the enemy in `slot` of `living` (the living enemies' party
// indexes, in order); throws platform::Error when the slot holds none.
const BattleFighter& enemyInSlot(const BattleState& state, const std::vector<int>& living, int slot) {
  if (slot < 0 || slot >= static_cast<int>(living.size())) {
    throw platform::Error("battle: no living enemy in slot " + std::to_string(slot));
  }
  return state.enemies[living[slot]].fighter;
}

}  // namespace

BattleSteps::TapOutcome BattleSteps::resolveTapWindow(const BattleState& state, int slot, int counted,
                                                      double enavoidPercent, BattleRandom& random) {
  const auto living = state.living();
  const BattleFighter& target = enemyInSlot(state, living, slot);
  const BattleFighter& front = state.front();

  TapOutcome out;
  out.immunity = BattleRules::immunity(front, target);
  if (out.immunity != BattleRules::Immunity::None) return out;
  // The checker takes the party index, not the slot. An immune or dodging target returns before
  // the critical hit, the taps and the damage, so none of their draws are used up.
  out.dodged = avoidChecker(state, 0, enavoidPercent).enavoidCheck(living[slot], random);
  if (out.dodged) return out;
  out.critical = BattleRules::critical(BattleRules::criticalWeight(front, target), random);
  out.landed = BattleRules::tapsLanded(counted, random);
  const auto hit = BattleRules::playerAttack(front, target, state.leader, out.critical, state.runningMode());
  out.damage = BattleRules::timesLanded(attackAnalyzer(random).analyz(hit), out.landed);
  return out;
}

// Takes damage off the HP, stopping at 0, and tells whether the gauge is below 1 of its 200 px:
// with a maximum of 1000, 4 HP left is 0.8 px and true, 6 HP is 1.2 px and false. The enemy is not
// marked here; basterCheck does that by the same limit.
bool BattleSteps::damageEnemy(BattleState& state, int partyIndex, double damage) {
  auto& enemy = enemyAt(state, partyIndex);
  if (enemy.defeated) return false;
  enemy.hp = std::max(0.0, enemy.hp - damage);
  return enemy.gauge() < 1;
}

void BattleSteps::setEnemyGauge(BattleState& state, int partyIndex, double width) {
  auto& enemy = enemyAt(state, partyIndex);
  const double clamped = std::clamp(width, 0.0, BattleState::kEnemyGauge);
  enemy.hp = clamped / BattleState::kEnemyGauge * enemy.fighter.hp;
}

BattleSteps::Kills BattleSteps::basterCheck(BattleState& state, const std::string& attackerElement) {
  Kills out;
  for (size_t i = 0; i < state.enemies.size(); ++i) {
    auto& enemy = state.enemies[i];
    // A defeated enemy is skipped, so a repeated call neither reports nor counts it again.
    if (enemy.defeated || enemy.gauge() >= 1) continue;
    enemy.defeated = true;
    enemy.poison = {};
    if (BattleRules::killBonus(attackerElement, enemy.fighter.element)) {
      ++state.numOfEachAttributesDefeated[enemy.fighter.element];
      ++out.weakPoint[enemy.fighter.element];
    }
    out.defeated.push_back(static_cast<int>(i));
  }
  return out;
}

std::vector<int> BattleSteps::killTest(BattleState& state, const std::string& attackerElement) {
  return basterCheck(state, attackerElement).defeated;
}

// Adds n to the counter of the front card's job when that job's mastery counts `what`, and returns
// the key it raised, such as "stepUp/knight"; an empty string means nothing was counted.
std::string BattleSteps::countMastery(BattleState& state, BattleRules::Mastery what, int n) {
  const auto jobs = BattleRules::masteryJobs(what);
  const std::string& job = state.front().style;
  if (n <= 0 || std::find(jobs.begin(), jobs.end(), job) == jobs.end()) return "";
  const std::string key = "stepUp/" + job;
  state.countersForThisBattle[key] += n;
  return key;
}

std::vector<int> BattleSteps::healCandidates(const BattleState& state) {
  std::vector<int> out;
  for (int i : state.living()) {
    if (state.enemies[i].gauge() < BattleState::kEnemyGauge / 2) out.push_back(i);
  }
  return out;
}

BattleRules::EnemyAction BattleSteps::chooseEnemyAction(const BattleState& state, double healPercent,
                                                        double strongPercent, BattleRandom& random) {
  double total = 0, left = 0;
  for (const auto& enemy : state.enemies) {
    // Defeated enemies stay in the total but add nothing to what is left. Of two enemies with 300
    // HP each, one defeated and the other at 250, 250 of 600 is below half though the survivor is
    // no heal candidate.
    total += enemy.fighter.hp;
    if (!enemy.defeated) left += enemy.hp;
  }
  return BattleRules::enemyAction(!healCandidates(state).empty(), left, total, healPercent, strongPercent, random);
}

BattleSteps::EnemyOutcome BattleSteps::resolveEnemyAction(BattleState& state, int attacker,
                                                          BattleRules::EnemyAction drawn, BattleRules::Guard guard,
                                                          double avoidPercent, double healPerPiety,
                                                          BattleRandom& random) {
  const BattleFighter enemy = enemyAt(state, attacker).fighter;
  EnemyOutcome out;
  out.shown = BattleRules::shownAction(enemy.heals, drawn);
  if (out.shown == BattleRules::EnemyAction::Heal) {
    const auto candidates = healCandidates(state);
    if (!candidates.empty()) {
      // The draw is scaled to an index: 0.7 with 3 candidates is 2.1, so index 2. std::min keeps
      // the index in the list should the product reach its size.
      const auto pick = std::min(candidates.size() - 1, static_cast<size_t>(random.next() * candidates.size()));
      auto& target = state.enemies[candidates[pick]];
      out.healed = candidates[pick];
      out.healWidth = BattleRules::healWidth(enemy.piety, healPerPiety, target.fighter.hp);
      setEnemyGauge(state, out.healed, target.gauge() + out.healWidth);
      return out;
    }
    out.shown = BattleRules::EnemyAction::Attack;  // nobody left to heal: the spell turns into a blow
  }
  const BattleFighter& front = state.front();
  out.guarded = guard != BattleRules::Guard::None;
  if (!out.guarded) {
    out.dodged = avoidChecker(state, avoidPercent, 0).avoidCheck(attacker, random);
    if (out.dodged) return out;
  }
  // The enemy has to lead by at least 1 whole point of agility: 12.5 against 12 floors to 0 and no
  // check is made. Paralysis is settled ahead of the damage and does not replace it.
  if (std::floor(enemy.agility - front.agility) > 0 && enemy.paralysis > 0) {
    out.paralysed = paralysisChecker(state).paralysisHitCheck(enemy.paralysis, random);
  }
  const auto hit = BattleRules::enemyAttack(enemy, state.cards(), state.front(), state.leader,
                                            drawn == BattleRules::EnemyAction::Strong, guard, state.runningMode());
  out.damage = attackAnalyzer(random).analyz(hit);
  return out;
}

std::vector<BattleSteps::SpChange> BattleSteps::gainSp(BattleState& state, double damage) {
  std::vector<SpChange> out;
  for (auto& member : state.team) {
    const double gain = BattleRules::spGain(damage, state.partyMaxHp, member.card, state.leader);
    member.sp = std::min(BattleRules::kSpFull, member.sp + gain);
    out.push_back({member.num, member.sp});
  }
  return out;
}

int BattleSteps::nextAttacker(const BattleState& state, int current) {
  const int n = static_cast<int>(state.enemies.size());
  if (n == 0) return -1;
  for (int step = 1; step <= n; ++step) {
    // Wraps past the end, so with 3 enemies 2 is followed by 0; adding n keeps a negative current
    // in range, and -1 starts the search at 0. The last step is back at current itself, which lets
    // a sole survivor attack again.
    const int i = (((current + step) % n) + n) % n;
    if (!state.enemies[i].defeated) return i;
  }
  return -1;
}

bool BattleSteps::rollPartyPoison(BattleState& state, int type, BattleRandom& random) {
  return poisonChecker(state).poisonHitCheck(type, random);
}

bool BattleSteps::rollEnemyPoison(BattleState& state, int partyIndex, int type, BattleRandom& random) {
  // The checker wants the type before the party index, the reverse of this method's order; both
  // are int, so a swap would compile.
  return poisonChecker(state).poisonEnHitCheck(type, partyIndex, random);
}

bool BattleSteps::rollParalysis(BattleState& state, int type, BattleRandom& random) {
  return paralysisChecker(state).paralysisHitCheck(type, random);
}

std::vector<int> BattleSteps::tickParalysis(BattleState& state) {
  paralysisChecker checker(state);
  std::vector<int> freed;
  // The checker is asked by current place, but the result lists num: after one rotation of three
  // cards, place 0 holds num 1.
  for (size_t place = 0; place < state.team.size(); ++place)
    if (checker.paralysisDamageAfter(static_cast<int>(place))) freed.push_back(state.team[place].num);
  return freed;
}

BattleSteps::PoisonTick BattleSteps::tickPartyPoison(BattleState& state) {
  return poisonChecker(state).poisonDamageAfter();
}

BattleSteps::PoisonTick BattleSteps::tickEnemyPoison(BattleState& state, int partyIndex) {
  return poisonChecker(state).poisonDamageEnAfter(partyIndex);
}

BattleSteps::ThrowOutcome BattleSteps::resolveThrow(const BattleState& state, int slot, int counted,
                                                   double itemDamage, const std::string& element, bool all,
                                                   double enavoidPercent, BattleRandom& random,
                                                   bool criticalDoubles) {
  const auto living = state.living();
  const BattleFighter& target = enemyInSlot(state, living, slot);
  const BattleFighter& front = state.front();
  ThrowOutcome out;
  out.tap.immunity = BattleRules::immunity(front, target);
  // The enemy in the slot decides for the whole throw: if it is immune or dodges, a throw on all
  // enemies ends here too.
  if (out.tap.immunity != BattleRules::Immunity::None) return out;
  out.tap.dodged = avoidChecker(state, 0, enavoidPercent).enavoidCheck(living[slot], random);
  if (out.tap.dodged) return out;
  out.tap.critical = BattleRules::critical(BattleRules::criticalWeight(front, target), random);
  out.tap.landed = BattleRules::tapsLanded(counted, random);
  if (!all) {
    auto hit = BattleRules::throwOnOne(itemDamage, front, target, state.runningMode());
    // The 2 goes first because the damage is floored after each multiplier: 15 with a following
    // 1.5 becomes 30, then 45, while 2 in last place would give 22, then 44. Without
    // criticalDoubles a critical hit is only reported.
    if (criticalDoubles && out.tap.critical) hit.multipliers.insert(hit.multipliers.begin(), 2);
    out.tap.damage = BattleRules::timesLanded(attackAnalyzer(random).analyz(hit), out.tap.landed);
    return out;
  }
  for (int index : living) {
    const BattleFighter& enemy = state.enemies[index].fighter;
    const double d = attackAnalyzer(random).analyz(BattleRules::throwOnAll(itemDamage, element, enemy));
    out.damages.push_back(BattleRules::throwOnAllAfter(d, element, enemy));
  }
  return out;
}

bool BattleSteps::poisonHitChecker(BattleState& state, int attacker, BattleRandom& random) {
  const BattleFighter& enemy = enemyAt(state, attacker).fighter;
  if (enemy.poison <= 0 || std::floor(enemy.agility - state.front().agility) <= 0) return false;
  return poisonChecker(state).poisonHitCheck(enemy.poison, random);
}

double BattleSteps::partyPoisonDamage(const BattleState& state) {
  if (!state.partyPoison.running()) return 0;
  // Floored before the type multiplies it: a maximum of 1000 gives 16, and type 2 makes 32, not
  // 33. A maximum below 60 gives 0.
  return std::floor(state.partyMaxHp / 60) * state.partyPoison.type;
}

BattleSteps::SpecialOutcome BattleSteps::resolveSpecial(const BattleState& state, const Special& special,
                                                        const BattleVariant& variant, BattleRandom& random) {
  const auto living = state.living();
  const BattleFighter& front = state.front();
  const BattleFighter& target = enemyInSlot(state, living, 0);
  SpecialOutcome out;
  out.immunity = BattleRules::immunity(front, target);
  if (out.immunity != BattleRules::Immunity::None) return out;
  if (front.style == "priest") {
    out.heals = true;
    return out;
  }
  double base = special.damage * (state.runningMode() == "fighter" ? state.spAllEffect : 1);
  out.vital = variant.thiefVitalHit && SpAttackPhase::vitalHit(front, target, special.boss, random);
  // hp here is the maximum HP, so a vital hit on one enemy covers whatever is left; with
  // special.all the same figure becomes the base for every foe.
  if (out.vital) base = target.hp;
  if (special.all) {
    for (int index : living) {
      const BattleFighter& foe = state.enemies[index].fighter;
      // The first living enemy passed the check above, but the others may still be immune; the
      // earth-on-flyer case spares them only where the variant says so.
      const auto immunity = BattleRules::immunity(front, foe);
      const bool immune = immunity == BattleRules::Immunity::SameElement ||
                          (immunity == BattleRules::Immunity::EarthOnFlyer && variant.allSpecialSparesFlyers);
      const double d = attackAnalyzer(random).analyz(BattleRules::specialOnAll(base, front, foe));
      out.damages.push_back(BattleRules::specialOnAllAfter(d, immune));
    }
    return out;
  }
  out.damages.push_back(out.vital ? base
                                  : attackAnalyzer(random).analyz(BattleRules::specialOnOne(
                                        special.damage, special.traced, front, target, state.runningMode())));
  return out;
}

double BattleSteps::supportFire(const BattleState& state, BattleRandom& random) {
  const auto living = state.living();
  const BattleFighter& target = enemyInSlot(state, living, 0);
  // The shot comes from the card that started the party mode, which need not be the front card
  // after a rotation.
  return attackAnalyzer(random).analyz(BattleRules::supportFire(state.partyModeCard, target));
}

bool BattleSteps::throwPoison(BattleState& state, int partyIndex, int type, BattleRandom& random) {
  const auto& enemy = enemyAt(state, partyIndex);
  // Here the front card must be ahead in agility by at least 1 whole point, the mirror of
  // poisonHitChecker: 30.9 against 30 floors to 0 and fails before any draw.
  if (type <= 0 || enemy.defeated || std::floor(state.front().agility - enemy.fighter.agility) <= 0) return false;
  return poisonChecker(state).poisonEnHitCheck(type, partyIndex, random);
}

}  // namespace qwd
